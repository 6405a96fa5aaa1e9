import type { Connection } from "../connection";
import type { Pictures, Ui } from "./interface";
import { Overlay } from "./overlay";
import "./style/style.css";

export type { Pictures, Ui } from "./interface";
export { joinWorld } from "./join";
export { drawStack } from "./stack";

export function createUi(connection: Connection, pictures: Pictures): Ui {
  return new Overlay(connection, pictures);
}
