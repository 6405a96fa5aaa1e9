// The boxes of a node, relative to the centre of its cell. The server judges moves and reach by the same ones.

import type { ItemDefinition } from "../protocol";
import { fullCell, Side, turnedBox, wallFacing, type Box } from "./geometry";

export function facingOf(kind: ItemDefinition, param2: number): number {
  return kind.orientation === "facing" || kind.orientation === "rotated" ? param2 : 0;
}

const asTurned = (boxes: Box[], kind: ItemDefinition, param2: number) =>
  boxes.map((box) => turnedBox(box, facingOf(kind, param2)));

export function levelledBox(param2: number): Box {
  return [-0.5, -0.5, -0.5, 0.5, Math.min(param2, 64) / 64 - 0.5, 0.5];
}

function shapeBoxes(kind: ItemDefinition, param2: number): Box[] {
  if (kind.form === "levelled") return [levelledBox(param2)];
  return kind.form === "boxes" ? asTurned(kind.boxes, kind, param2) : [fullCell];
}

export function collisionBoxes(kind: ItemDefinition, param2: number): Box[] {
  return kind.walkable ? shapeBoxes(kind, param2) : [];
}

export function selectionBoxes(kind: ItemDefinition, param2: number): Box[] {
  if (kind.selection) return asTurned(kind.selection, kind, param2);
  if (kind.orientation !== "wall_mounted") return shapeBoxes(kind, param2);
  const { ceiling, floor, wall } = kind.mounted_selection;
  if (param2 === Side.top) return [ceiling];
  return [param2 === Side.bottom || param2 > Side.front ? floor : turnedBox(wall, wallFacing(param2))];
}
