import type { Box, Triple } from "../figure";
import { flex, hold, type Move, pulse, stride, swing } from "../motion";

/** A duck's neck, head and bill, on the front of the box "body". */
export function duckHead(neck: number, offset: Triple, lean: number): Box[] {
  return [
    ["neck", "body", "up", [5, neck, 5], offset, [lean]],
    ["head", "neck", "around", [8, 8, 8], [0, neck / 2 + 2.5, 0.5], [-lean]],
    ["bill", "head", "forward", [6, 2, 6], [0, -1.5, -0.3]],
    ["jaw", "head", "forward", [5, 1, 5], [0, -3, -0.3]],
    ["crest", "head", "up", [1, 4, 3], [0, -1, -1.5], [-40]],
  ];
}

export function duck({ neck, leg }: { neck: number; leg: number }): Box[] {
  return [
    ["body", null, "around", [12, 10, 15]],
    ["breast", "body", "forward", [10, 8, 2]],
    ...duckHead(neck, [0, -2, 5], 8),
    ["wing", "body", "back", [1, 7, 12], [6.5, 0.5, 12.5], [8]],
    ["tail", "body", "back", [8, 3, 6], [0, 2, 1.5], [30]],
    ["thigh", "body", "down", [2, leg / 2 + 1, 2], [3, 1, 0], [12]],
    ["shin", "thigh", "down", [2, leg / 2, 2], [0, 0.3, 0], [-24]],
    ["foot", "shin", "down", [5, 1, 6], [0, 0.3, 1.5], [12]],
  ];
}

export const stand: Move = [swing("neck", [4]), swing("head", [-4, 16]), swing("tail", [0, 12], 0, 2)];

export function waddle(degrees: number): Move {
  return [
    stride("thigh", [-degrees]),
    flex("shin", [degrees], -0.25),
    stride("foot", [degrees * 0.7]),
    swing("body", [0, 0, degrees / 5], -0.25),
    swing("neck", [7], 0, 2),
    swing("head", [-7], 0, 2),
    swing("tail", [0, 18]),
    hold("wing", [0, -8]),
  ];
}

export const peck: Move = [
  pulse("neck", [-18], 0, 0.4),
  pulse("neck", [62], 0.25, 1),
  pulse("head", [-40], 0.25, 1),
  pulse("body", [14], 0.25, 1),
  pulse("thigh", [-14], 0.25, 1),
  pulse("jaw", [40], 0.1, 0.75),
  pulse("wing", [25, -65]),
];

/** For wings that grow out of the body in two parts. */
export const flap: Move = [
  swing("wing", [0, 0, 32]),
  swing("wingtip", [0, 0, 26], 0.15),
  swing("body", [3], 0.25),
  swing("tail", [7], 0.4),
  swing("tailtip", [10], 0.55),
];

/** A bite in the first part of a loop, short enough to fit between wingbeats. */
export const snap = (until: number): Move => [
  pulse("neck", [24], 0, until),
  pulse("head", [-14], 0, until),
  pulse("jaw", [40], 0, until),
];
