import { add, axes, dot, same, scaled, Side, sideDirections, turned } from "../world/geometry";
import type { Box, Vec3 } from "../world/geometry";

/** A place in an image: (0, 0) is its top left corner and (1, 1) its bottom right. */
export type Uv = [u: number, v: number];

/** One face of a shape, relative to the centre of its cell. It is seen from one side only. */
export interface Quad {
  /** Bottom left, top left, top right and bottom right, as it is seen. */
  corners: Vec3[];
  uvs: Uv[];
  /** Which of the shape's images it shows. */
  tile: number;
  /** The way that it faces, if that is along an axis. */
  side?: number;
}

/** For each side, the directions in which its image runs to the right and upwards. */
export const imageAxes: { right: Vec3; up: Vec3 }[] = [
  { right: [1, 0, 0], up: [0, 0, 1] },
  { right: [1, 0, 0], up: [0, 0, -1] },
  { right: [0, 0, 1], up: [0, 1, 0] },
  { right: [0, 0, -1], up: [0, 1, 0] },
  { right: [-1, 0, 0], up: [0, 1, 0] },
  { right: [1, 0, 0], up: [0, 1, 0] },
];

/** Steps to the right and upwards from the middle of a quad to each of its corners. */
export const cornerSteps = [
  [-1, -1],
  [-1, 1],
  [1, 1],
  [1, -1],
];

/** How bright each side is drawn, so that edges show in even light. */
export const sideShades = [1, 0.58, 0.74, 0.74, 0.86, 0.86];

export function uvOnSide(point: Vec3, side: number): Uv {
  return [0.5 + dot(point, imageAxes[side].right), 0.5 - dot(point, imageAxes[side].up)];
}

/** One side of a box, with the part of the image that it would cover on a full cube. */
export function boxFace(box: Box, side: number, tile = side): Quad {
  const { right, up } = imageAxes[side];
  const corners = cornerSteps.map(([across, upwards]) => {
    const outwards = add(sideDirections[side], add(scaled(right, across), scaled(up, upwards)));
    return axes.map((axis) => box[outwards[axis] > 0 ? axis + 3 : axis]) as Vec3;
  });
  return { corners, uvs: corners.map((corner) => uvOnSide(corner, side)), tile, side };
}

export const boxFaces = (box: Box, tile?: number) =>
  sideDirections.map((_, side) => boxFace(box, side, tile));

/** The quad and its reverse. */
export function bothSides(quad: Quad): Quad[] {
  return [quad, { ...quad, corners: [...quad.corners].reverse(), uvs: [...quad.uvs].reverse() }];
}

export function reshaped(quad: Quad, move: (corner: Vec3) => Vec3): Quad {
  return { ...quad, corners: quad.corners.map(move) };
}

export function turnedQuad(quad: Quad, facing: number): Quad {
  const result = reshaped(quad, (corner) => turned(corner, facing));
  if (quad.side === undefined) return result;
  const normal = turned(sideDirections[quad.side], facing);
  return { ...result, side: sideDirections.findIndex((direction) => same(direction, normal)) };
}

/**
 * An image standing in the middle of the cell, made solid: a front, a back, and a wall on either side of
 * every row and column of pixels. Transparent pixels cut away what is not needed, in every frame anew.
 */
export function extrusion(pixels: number, thickness: number, tile = 0): Quad[] {
  const [near, far] = [-thickness / 2, thickness / 2];
  const pictures = [Side.front, Side.back].map((side) => {
    const quad = boxFace([-0.5, -0.5, near, 0.5, 0.5, far], side, tile);
    return { ...quad, uvs: quad.corners.map((corner) => uvOnSide(corner, Side.front)) };
  });
  const walls = Array.from({ length: pixels }, (_, index) => {
    const [from, middle, to] = [0, 0.5, 1].map((part) => (index + part) / pixels - 0.5);
    const wall = (box: Box, side: number, sampled: (corner: Vec3) => Vec3): Quad => {
      const quad = boxFace(box, side, tile);
      return { ...quad, uvs: quad.corners.map((corner) => uvOnSide(sampled(corner), Side.front)) };
    };
    return [
      ...[Side.left, Side.right].map((side) =>
        wall([from, -0.5, near, to, 0.5, far], side, ([, y]) => [middle, y, 0]),
      ),
      ...[Side.top, Side.bottom].map((side) =>
        wall([-0.5, from, near, 0.5, to, far], side, ([x]) => [x, middle, 0]),
      ),
    ];
  });
  return [...pictures, ...walls.flat()];
}
