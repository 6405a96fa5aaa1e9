// The quads of each drawing form. Liquids in the world take their shape from their neighbours: see liquids.ts.

import type { ItemDefinition } from "../protocol";
import { fullCell, scaled, Side, turnedBox, wallFacing, type Box } from "../world/geometry";
import { facingOf, levelledBox } from "../world/node_boxes";
import { bothSides, boxFace, boxFaces, extrusion, reshaped, turnedQuad, type Quad } from "./quads";

/** A set of linked neighbours has one bit for each of these sides, which lie a quarter turn apart. */
export const linkSides = [Side.back, Side.right, Side.front, Side.left];

/** How far flat things keep from what they lie on. */
const gap = 1 / 64;
const onFloor: Box = [-0.5, -0.5, -0.5, 0.5, gap - 0.5, 0.5];

function plant(scale: number): Quad[] {
  const picture = boxFace([-0.5, -0.5, 0, 0.5, 0.5, 0], Side.front, 0);
  return [1, -1].flatMap((slant) => {
    const spread = scale * Math.SQRT1_2;
    const quad = reshaped(picture, ([x, y]) => [x * spread, (y + 0.5) * scale - 0.5, x * spread * slant]);
    return bothSides({ ...quad, side: undefined });
  });
}

function fence(links: number): Quad[] {
  const post: Box = [-1 / 8, -0.5, -1 / 8, 1 / 8, 0.5, 1 / 8];
  const bars = [-1 / 4, 3 / 16].map((y): Box => [-1 / 16, y, 1 / 8, 1 / 16, y + 3 / 16, 0.5]);
  const linked = [0, 1, 2, 3].filter((turns) => links & (1 << turns));
  return [post, ...linked.flatMap((turns) => bars.map((bar) => turnedBox(bar, turns)))].flatMap((box) =>
    boxFaces(box),
  );
}

/** The links that each tile shows before it is turned: straight, curved, T-junction and crossing. */
const railTiles = [0b0101, 0b0110, 0b0111, 0b1111];

function rail(links: number): Quad[] {
  for (const [tile, shown] of railTiles.entries())
    for (let turns = 0; turns < 4; turns++) {
      const turnedLinks = (shown << turns) | (shown >> (4 - turns));
      if ((links & ~turnedLinks) === 0) return [turnedQuad(boxFace(onFloor, Side.top, tile), turns)];
    }
  return [];
}

function flat(mounting: number): Quad[] {
  const onWall = boxFace([-0.5, -0.5, -0.5, gap - 0.5, 0.5, 0.5], Side.right, 0);
  if (mounting > Side.bottom) return bothSides(turnedQuad(onWall, wallFacing(mounting)));
  const upsideDown = 20;
  return bothSides(turnedQuad(boxFace(onFloor, Side.top, 0), mounting === Side.top ? upsideDown : 0));
}

/** The image for a wall has the wall on its left. */
function torch(mounting: number): Quad[] {
  const tile = mounting === Side.bottom ? 0 : mounting === Side.top ? 1 : 2;
  return extrusion(16, 1 / 8, tile).map((quad) => turnedQuad(quad, wallFacing(mounting)));
}

export function nodeQuads(kind: ItemDefinition, param2: number, links = 0): Quad[] {
  const facing = (quads: Quad[]) => quads.map((quad) => turnedQuad(quad, facingOf(kind, param2)));
  const mounting = kind.orientation === "wall_mounted" && param2 <= Side.front ? param2 : Side.bottom;

  switch (kind.form) {
    case "invisible":
      return [];
    case "cube":
    case "glass":
    case "liquid_source":
    case "flowing_liquid":
      return facing(boxFaces(fullCell));
    case "leaves":
      return boxFaces(fullCell).map((quad) => reshaped(quad, (corner) => scaled(corner, kind.scale)));
    case "boxes":
      return facing(kind.boxes.flatMap((box) => boxFaces(box)));
    case "levelled":
      return boxFaces(levelledBox(Math.max(param2, 1)));
    case "plant":
      return plant(kind.scale);
    case "fence":
      return fence(links);
    case "rail":
      return rail(links);
    case "flat":
      return flat(mounting);
    case "torch":
      return torch(mounting);
  }
}

/** A node on its own, as an inventory or a hand shows it. */
export function looseQuads(kind: ItemDefinition): Quad[] {
  const param2 = kind.orientation === "wall_mounted" ? Side.back : kind.level;
  return nodeQuads({ ...kind, scale: 1 }, param2, 0b1010);
}

/** The last tile that a node gives stands for the rest. */
export const tileOf = <T>(tiles: T[], index: number): T | undefined =>
  tiles[Math.min(index, tiles.length - 1)];
