import { blockEdge, ignoreId, indexInBlock } from "../protocol";
import { add, cellsBetween, sideDirections, type Vec3 } from "../world/geometry";
import type { World } from "../world/world";

/** A block with a rim of one cell from the blocks around it: all that its mesh depends on. */
export interface Neighbourhood {
  kinds: Uint16Array;
  param2: Uint8Array;
  light: Uint8Array;
}

const edge = blockEdge + 2;

/** The change of index for a step in a direction. */
export const stride = ([x, y, z]: Vec3) => (y * edge + z) * edge + x;
export const sideStrides = sideDirections.map(stride);

/** For a cell of the block, each coordinate from -1 to 16. */
export const indexOf = (x: number, y: number, z: number) => ((y + 1) * edge + z + 1) * edge + x + 1;

/** The cells that the block before, the block itself and the block after contribute along one axis. */
const spans = [
  [-1, -1],
  [0, blockEdge - 1],
  [blockEdge, blockEdge],
];

export function neighbourhoodOf(world: World, pos: Vec3): Neighbourhood {
  const kinds = new Uint16Array(edge ** 3).fill(ignoreId);
  const param2 = new Uint8Array(edge ** 3);
  const light = new Uint8Array(edge ** 3);

  for (const offset of cellsBetween([-1, -1, -1], [1, 1, 1])) {
    const block = world.block(add(pos, offset));
    if (!block) continue;
    const [xs, ys, zs] = offset.map((step) => spans[step + 1]);
    for (let y = ys[0]; y <= ys[1]; y++)
      for (let z = zs[0]; z <= zs[1]; z++)
        for (let x = xs[0]; x <= xs[1]; x++) {
          const from = indexInBlock(x, y, z);
          const to = indexOf(x, y, z);
          kinds[to] = block.kinds[from];
          param2[to] = block.param2[from];
          light[to] = block.light[from];
        }
  }
  return { kinds, param2, light };
}
