import { type Pointed } from "../protocol";
import {
  add,
  axes,
  cellOf,
  cellsBetween,
  fullCell,
  moved,
  scaled,
  type Box,
  type Vec3,
} from "../world/geometry";
import { isLiquid } from "../world/kinds";
import { selectionBoxes } from "../world/node_boxes";
import type { World } from "../world/world";

export interface Ray {
  from: Vec3;
  /** Of length 1. */
  direction: Vec3;
  range: number;
}

/** An object that can be pointed at, with its box in the world. */
export interface Candidate {
  id: number;
  box: Box;
}

export interface Target {
  pointed: NonNullable<Pointed>;
  /** In the world. */
  boxes: Box[];
  distance: number;
}

/** Where a ray enters a box. It does not enter one that it starts in. */
function entry({ from, direction, range }: Ray, box: Box): { distance: number; normal: Vec3 } | undefined {
  let [enters, leaves] = [-Infinity, range];
  let normal: Vec3 = [0, 0, 0];
  for (const axis of axes) {
    if (direction[axis] === 0) {
      if (from[axis] < box[axis] || from[axis] > box[axis + 3]) return undefined;
      continue;
    }
    const crossings = [box[axis], box[axis + 3]].map((plane) => (plane - from[axis]) / direction[axis]);
    leaves = Math.min(leaves, Math.max(...crossings));
    if (Math.min(...crossings) <= enters) continue;
    enters = Math.min(...crossings);
    normal = [0, 0, 0];
    normal[axis] = -Math.sign(direction[axis]);
  }
  return enters >= 0 && enters <= leaves ? { distance: enters, normal } : undefined;
}

function pointableBoxes(world: World, cell: Vec3, liquids: boolean): Box[] {
  const { kind, param2 } = world.node(cell);
  if (kind.pointable) return selectionBoxes(kind, param2).map((box) => moved(box, cell));
  return liquids && isLiquid(kind) ? [moved(fullCell, cell)] : [];
}

/** The nearest node or object on a ray. */
export function findTarget(
  world: World,
  candidates: Candidate[],
  ray: Ray,
  liquids: boolean,
): Target | undefined {
  let nearest: Target | undefined;
  const consider = (boxes: Box[], pointedAt: (normal: Vec3) => Target["pointed"]) => {
    for (const box of boxes) {
      const hit = entry(ray, box);
      if (hit && hit.distance < (nearest?.distance ?? Infinity))
        nearest = { pointed: pointedAt(hit.normal), boxes, distance: hit.distance };
    }
  };

  for (const { id, box } of candidates) consider([box], () => ({ object: id }));
  // The cells around the ray count too, because a box may overhang its cell.
  for (let along = 0.5; along < (nearest?.distance ?? ray.range) + 1; along++) {
    const middle = cellOf(add(ray.from, scaled(ray.direction, along)));
    for (const under of cellsBetween(add(middle, [-1, -1, -1]), add(middle, [1, 1, 1])))
      consider(pointableBoxes(world, under, liquids), (normal) => ({ under, above: add(under, normal) }));
  }
  return nearest;
}
