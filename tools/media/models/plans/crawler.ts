import type { Box, Triple } from "../figure";
import { flex, type Move, stride } from "../motion";

interface Legs {
  /** For each pair: where it leaves the parent's side, and by how many degrees it points backward. */
  pairs: [offset: Triple, sweep: number][];
  thickness: number;
  /** A thigh rises by `lift` degrees, and the shin drops from it almost straight down. */
  thigh: [length: number, lift: number];
  shin: number;
}

/** Jointed legs named "thigh0", "shin0", "thigh1" and so on. */
export function crawlerLegs(parent: string, { pairs, thickness, thigh: [thigh, lift], shin }: Legs): Box[] {
  return pairs.flatMap(([offset, sweep], pair): Box[] => [
    [`thigh${pair}`, parent, "out", [thigh, thickness, thickness], offset, [0, sweep, lift]],
    [
      `shin${pair}`,
      `thigh${pair}`,
      "down",
      [thickness, shin, thickness],
      [thigh / 2, thickness, 0],
      [0, 0, 14 - lift],
    ],
  ]);
}

const everyPair = [0, 1, 2, 3];

/** For a skin. */
export const shins = everyPair.map((pair) => `shin${pair}`).join(" ");

/** Each leg steps against its neighbours. */
export const scuttle: Move = everyPair.flatMap((pair) => [
  stride(`thigh${pair}`, [0, -15], pair / 2),
  flex(`thigh${pair}`, [0, 0, 16], pair / 2 - 0.25),
]);
