import type { Connection } from "../connection";
import { byId } from "./dom";
import type { Pictures, Ui } from "./interface";

export type { Pictures, Ui } from "./interface";
export { joinWorld } from "./join";
export { drawStack } from "./stack";

export function createUi(_connection: Connection, _pictures: Pictures): Ui {
  return {
    holdsInput: false,
    onHoldChange() {},
    setProgress: (fraction) => void (byId("loading").hidden = fraction >= 1),
  };
}
