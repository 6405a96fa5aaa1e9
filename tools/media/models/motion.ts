import type { Angles } from "./figure";

/** 1 for the left of a pair and for a box in the middle, -1 for the right. */
export type Side = 1 | -1;

/** How much of a motion applies at a phase of its loop, which repeats at every whole number. */
type Strength = (phase: number, side: Side) => number;

/** A turn of one box away from its tilt, or a rise of the whole figure in texels. */
export type Motion = { strength: Strength } & ({ box: string; angles: Angles } | { rise: number });

/** Motions that add up. Those of boxes that a figure lacks do nothing, so figures can share a move. */
export type Move = Motion[];

export type Range = readonly [first: number, last: number, move: Move, loops?: number];

/** For a figure whose package plays no animation. */
export const still: Range[] = [[0, 1, []]];

const wave = (phase: number) => Math.sin(2 * Math.PI * phase);
const inTurn = (phase: number, side: Side) => wave(phase) * side;

export const hold = (box: string, angles: Angles): Motion => ({ box, angles, strength: () => 1 });

/** To and fro, both sides together. `lag` is a fraction of a beat. */
export function swing(box: string, angles: Angles, lag = 0, beats = 1): Motion {
  return { box, angles, strength: (phase) => wave(phase * beats - lag) };
}

/** To and fro, left and right in turn. */
export function stride(box: string, angles: Angles, lag = 0): Motion {
  return { box, angles, strength: (phase, side) => inTurn(phase - lag, side) };
}

/** One way only, as a knee bends, left and right in turn. */
export function flex(box: string, angles: Angles, lag = 0): Motion {
  return { box, angles, strength: (phase, side) => Math.max(0, inTurn(phase - lag, side)) };
}

/** Out and back once, between two phases. */
export function pulse(box: string, angles: Angles, from = 0, to = 1): Motion {
  const strength = (phase: number) => {
    const progress = ((phase % 1) - from) / (to - from);
    return progress > 0 && progress < 1 ? wave(progress / 2) ** 2 : 0;
  };
  return { box, angles, strength };
}

export function bob(rise: number, beats = 1): Motion {
  return { rise, strength: (phase) => Math.abs(wave((phase * beats) / 2)) };
}

export function onSide(only: Side, move: Move): Move {
  return move.map((motion) => ({
    ...motion,
    strength: (phase, side) => (side === only ? motion.strength(phase, side) : 0),
  }));
}

export function faster(loops: number, move: Move): Move {
  return move.map((motion) => ({
    ...motion,
    strength: (phase, side) => motion.strength(phase * loops, side),
  }));
}
