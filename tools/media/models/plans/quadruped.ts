import type { Box, Triple } from "../figure";
import { bob, flex, hold, type Move, pulse, stride, swing } from "../motion";

interface Build {
  body: Triple;
  leg: [thickness: number, length: number];
  neck: [size: Triple, lean: number];
  head: [size: Triple, droop: number];
  muzzle: Triple;
  ear?: [size: Triple, spread: number];
  /** A lift of 0 hangs straight down. */
  tail?: [size: Triple, lift: number];
}

export function quadruped({ body, leg: [leg, length], neck, head, muzzle, ear, tail }: Build): Box[] {
  const [width, height, depth] = body;
  const [neckSize, lean] = neck;
  const [headSize, droop] = head;
  const shin = Math.floor(length / 2);
  const legs = (end: string, z: number): Box[] => [
    [`${end}leg`, "body", "down", [leg, length - shin + 2, leg + 1], [(width - leg) / 2 - 0.2, 2, z]],
    [`${end}shin`, `${end}leg`, "down", [leg, shin, leg], [0, 0.3, 0]],
  ];
  const boxes: Box[] = [
    ["body", null, "around", body],
    ...legs("fore", (depth - leg) / 2 - 1),
    ...legs("hind", (leg - depth) / 2 + 1),
    ["neck", "body", "up", neckSize, [0, -neckSize[2] * 0.7, (depth - neckSize[2]) / 2], [lean]],
    ["head", "neck", "around", headSize, [0, neckSize[1] / 2, 0], [droop - lean]],
    ["muzzle", "head", "forward", muzzle, [0, (muzzle[1] - headSize[1]) / 2 + 0.2, 0]],
  ];
  if (ear)
    boxes.push([
      "ear",
      "head",
      "up",
      ear[0],
      [headSize[0] / 2 - 1, -0.8, 1.5 - headSize[2] / 2],
      [0, 0, -ear[1]],
    ]);
  if (tail) boxes.push(["tail", "body", "down", tail[0], [0, height - 1.5, -depth / 2], [tail[1]]]);
  return boxes;
}

export const stand: Move = [
  swing("neck", [2]),
  pulse("head", [0, 20], 0.05, 0.5),
  pulse("head", [0, -15], 0.5, 0.95),
  pulse("ear", [0, 0, -25], 0.6, 0.8),
  swing("tail", [0, 14, 8], 0, 2),
];

export const graze: Move = [...stand, pulse("neck", [55], 0.2, 1), pulse("head", [-15], 0.2, 1)];

export const walk: Move = [
  stride("foreleg", [-24]),
  flex("foreshin", [38], -0.25),
  stride("hindleg", [24]),
  flex("hindshin", [30], 0.25),
  swing("neck", [3], 0, 2),
  swing("tail", [0, 10, 6]),
];

export const gallop: Move = [
  swing("foreleg", [-42]),
  stride("foreleg", [10], 0.25),
  pulse("foreshin", [55], 0.6, 1),
  swing("hindleg", [42], 0.1),
  swing("body", [-5], -0.15),
  swing("neck", [8], -0.15),
  hold("tail", [20]),
  bob(1.5),
];

/** Rears up, paws the air and comes down biting. */
export const maul: Move = [
  pulse("body", [-28], 0, 0.8),
  pulse("hindleg", [28], 0, 0.8),
  pulse("foreleg", [-55], 0, 0.8),
  pulse("foreshin", [45], 0, 0.5),
  pulse("neck", [28], 0.3, 1),
  pulse("jaw", [35], 0.1, 0.8),
];
