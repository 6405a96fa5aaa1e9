import type { Box, Triple } from "../figure";
import { bob, flex, hold, type Move, onSide, pulse, stride, swing } from "../motion";

interface Build {
  chest: Triple;
  hips: Triple;
  head: Triple;
  arm: [thickness: number, length: number];
  leg: [thickness: number, length: number];
  /** Degrees by which the chest leans forward over bent knees. */
  stoop?: number;
}

export function biped({ chest, hips, head, arm: [arm, reach], leg: [leg, length], stoop = 0 }: Build): Box[] {
  const shoulder = arm + 1;
  return [
    ["hips", null, "around", hips],
    ["chest", "hips", "up", chest, [0, -stoop / 15, 0], [stoop]],
    ["head", "chest", "up", head, [0, -stoop / 10, stoop / 10], [-stoop]],
    [
      "shoulder",
      "chest",
      "out",
      [arm, shoulder, shoulder],
      [0, (chest[1] - shoulder) / 2, 0],
      [-stoop, 0, 4],
    ],
    ["arm", "shoulder", "down", [arm, Math.floor(reach * 0.4), arm]],
    ["forearm", "arm", "down", [arm, Math.ceil(reach * 0.6), arm], [0, 0.4, 0], [-8 - stoop]],
    ["thigh", "hips", "down", [leg, length / 2 + 1, leg + 1], [(hips[0] - leg) / 2 - 0.2, 1, 0], [-stoop]],
    ["shin", "thigh", "down", [leg, length / 2, leg], [0, 0.4, 0], [stoop * 2]],
    ["foot", "shin", "down", [leg, 2, leg + 2], [0, stoop / 25, 0.9], [-stoop]],
  ];
}

function steps(degrees: number): Move {
  return [
    stride("thigh", [-degrees]),
    flex("shin", [degrees * 1.4], -0.25),
    stride("shoulder", [degrees]),
    flex("forearm", [-degrees * 0.6], 0.5),
    swing("chest", [0, degrees / 7]),
    swing("head", [0, -degrees / 7]),
    swing("tail", [0, 15]),
  ];
}

export const stand: Move = [
  swing("chest", [1.5]),
  swing("shoulder", [2, 0, 2], 0.1),
  pulse("head", [0, 14], 0.1, 0.5),
  pulse("head", [3, -12], 0.55, 0.95),
  swing("tail", [0, 12]),
];

export const walk = steps(33);

export const run: Move = [
  ...steps(50),
  hold("chest", [12]),
  hold("head", [-10]),
  hold("forearm", [-50]),
  bob(1, 2),
];

/** Blows with the right arm. */
export function chop(beats = 1): Move {
  return onSide(-1, [
    hold("shoulder", [-70]),
    swing("shoulder", [-38, -6], 0, beats),
    hold("forearm", [-12]),
    swing("forearm", [-18], 0.1, beats),
  ]);
}

/** Both arms go up and come down with the whole back behind them. */
export const smash: Move = [
  pulse("shoulder", [-150, 0, 10], 0, 0.75),
  pulse("shoulder", [-70], 0.4, 1),
  pulse("chest", [-10], 0, 0.55),
  pulse("chest", [28], 0.45, 1),
  pulse("jaw", [30]),
];
