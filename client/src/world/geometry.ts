// Points, boxes and turns in the game's coordinates: y is up, and looking along +z, +x is to the right.

import type { Box, Vec3 } from "../protocol";

export type { Box, Vec3 };

export const axes = [0, 1, 2] as const;
export const fullCell: Box = [-0.5, -0.5, -0.5, 0.5, 0.5, 0.5];

/** The sides of a cell, in the order of a node's tiles. Opposite sides differ in the lowest bit. */
export const Side = { top: 0, bottom: 1, right: 2, left: 3, back: 4, front: 5 } as const;
export const sideDirections: Vec3[] = [
  [0, 1, 0],
  [0, -1, 0],
  [1, 0, 0],
  [-1, 0, 0],
  [0, 0, 1],
  [0, 0, -1],
];

export const add = (a: Vec3, b: Vec3): Vec3 => [a[0] + b[0], a[1] + b[1], a[2] + b[2]];
export const subtract = (a: Vec3, b: Vec3): Vec3 => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
export const scaled = (a: Vec3, by: number): Vec3 => [a[0] * by, a[1] * by, a[2] * by];
export const raised = (a: Vec3, by: number): Vec3 => [a[0], a[1] + by, a[2]];
export const dot = (a: Vec3, b: Vec3) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
export const distance = (a: Vec3, b: Vec3) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
export const same = (a: Vec3, b: Vec3) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
export const mix = (a: Vec3, b: Vec3, share: number) => add(a, scaled(subtract(b, a), share));
export const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

/** The share of a gap that is closed in this time by something that closes it at `rate` a second. */
export const easing = (rate: number, seconds: number) => 1 - Math.exp(-rate * seconds);

export const cellOf = (point: Vec3) => point.map((value) => Math.floor(value + 0.5)) as Vec3;

export const lowCorner = (box: Box) => box.slice(0, 3) as Vec3;
export const highCorner = (box: Box) => box.slice(3) as Vec3;
export const moved = (box: Box, by: Vec3) => box.map((value, index) => value + by[index % 3]) as Box;

/** The least box that holds all these points. */
export function boxAround(points: Vec3[]): Box {
  const extreme = (pick: typeof Math.min) => axes.map((axis) => pick(...points.map((point) => point[axis])));
  return [...extreme(Math.min), ...extreme(Math.max)] as Box;
}

export function* cellsBetween(low: Vec3, high: Vec3): Generator<Vec3> {
  for (let y = low[1]; y <= high[1]; y++)
    for (let z = low[2]; z <= high[2]; z++) for (let x = low[0]; x <= high[0]; x++) yield [x, y, z];
}

/** A facing is an axis direction times 4 plus a rotation: the node turns about y, and then its top tips. */
export function turned([x, y, z]: Vec3, facing: number): Vec3 {
  for (let turns = facing & 3; turns > 0; turns--) [x, z] = [z, -x];
  const tipped: Vec3[] = [
    [x, y, z],
    [x, -z, y],
    [x, z, -y],
    [y, -x, z],
    [-y, x, z],
    [-x, -y, z],
  ];
  return tipped[(facing % 24) >> 2];
}

export const turnedBox = (box: Box, facing: number) =>
  boxAround([turned(lowCorner(box), facing), turned(highCorner(box), facing)]);

/** The facing that turns what hangs on the left (-x) wall to the wall of this mounting. */
export const wallFacing = (mounting: number) => [0, 0, 2, 0, 1, 3][mounting] ?? 0;

/** Yaw 0 looks along +z and a quarter turn more along -x; a positive pitch looks up. */
export function lookDirection(yaw: number, pitch = 0): Vec3 {
  return [-Math.sin(yaw) * Math.cos(pitch), Math.sin(pitch), Math.cos(yaw) * Math.cos(pitch)];
}
