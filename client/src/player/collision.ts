import { add, axes, cellOf, cellsBetween, highCorner, lowCorner, moved, type Box } from "../world/geometry";
import { collisionBoxes } from "../world/node_boxes";
import type { World } from "../world/world";

/** Boxes that overlap by less than this only touch. */
const tolerance = 1e-6;

/** What a body may hit within one node of where it is. Shapes may overhang their cell by one more. */
export function obstaclesNear(world: World, body: Box): Box[] {
  const [low, high] = [add(lowCorner(body), [-1.5, -2, -1.5]), add(highCorner(body), [1.5, 1.5, 1.5])];
  const obstacles: Box[] = [];
  for (const cell of cellsBetween(cellOf(low), cellOf(high))) {
    const { kind, param2 } = world.node(cell);
    for (const box of collisionBoxes(kind, param2)) obstacles.push(moved(box, cell));
  }
  return obstacles;
}

function overlapsAlong(axis: number, a: Box, b: Box): boolean {
  return a[axis] < b[axis + 3] - tolerance && b[axis] < a[axis + 3] - tolerance;
}

export const overlaps = (a: Box, b: Box) => axes.every((axis) => overlapsAlong(axis, a, b));

/** How much of a move along one axis is free. What the body is already in does not stop it. */
export function freeDistance(obstacles: Box[], body: Box, axis: number, wanted: number): number {
  let free = Math.abs(wanted);
  for (const box of obstacles) {
    if (!axes.every((other) => other === axis || overlapsAlong(other, body, box))) continue;
    const gap = wanted > 0 ? box[axis] - body[axis + 3] : body[axis] - box[axis + 3];
    if (gap > -tolerance) free = Math.min(free, gap);
  }
  return free * Math.sign(wanted);
}
