// A figure is a tree of boxes measured in texels. It faces +z with y up, and +x is its own left.
import type { Range } from "./motion";
import type { Skin } from "./paint";

export type Triple = readonly [x: number, y: number, z: number];

/** Degrees. Pitch dips the nose, yaw turns to the left and roll raises the left side. */
export type Angles = readonly [pitch: number, yaw?: number, roll?: number];

/** The directions in which a box can grow out of its parent. */
export const directions = {
  up: [0, 1, 0],
  down: [0, -1, 0],
  forward: [0, 0, 1],
  back: [0, 0, -1],
  out: [1, 0, 0],
  around: [0, 0, 0],
} satisfies Record<string, Triple>;

/** Clothing and gear: a figure does not stand on it, and it is clear unless a skin names it. */
export interface Worn {
  /** Which of the object's textures it shows. */
  layer: number;
  /** Texels by which the box is drawn larger on every side. */
  swell?: number;
  rightOnly?: boolean;
}

/**
 * A box hinges on the middle of the parent's face that it grows from, moved by `offset`. One that grows
 * out or lies off the middle is the left of a pair: it and all that hangs on it are mirrored for the right.
 * A size of 0 makes a sheet. Parents come before their children, and the first box has none.
 */
export type Box = readonly [
  name: string,
  parent: string | null,
  grows: keyof typeof directions,
  size: Triple,
  offset?: Triple,
  tilt?: Angles,
  worn?: Worn,
];

export interface Figure {
  name: string;
  /** The package's folder below mods/. */
  folder: string;
  /** How large the figure is in the world, once the package has scaled it by `visualSize`. */
  texelsPerNode: number;
  visualSize?: number;
  /** The bottom of the collision box, in nodes from the object's position. */
  floor: number;
  /** A flyer does not keep its lowest point on the floor as it moves. */
  flies?: boolean;
  /** Degrees to the left of +z in which the finished model faces. */
  heading?: number;
  boxes: Box[];
  /** In the order of their frames. */
  ranges: Range[];
  /** Images for the first texture, by name. */
  skins: Record<string, Skin>;
  /** More of them, by the folder of another package that uses the model. */
  borrowedSkins?: Record<string, Record<string, Skin>>;
  /** Images for the second texture. */
  overlays?: Record<string, Skin>;
}
