// Sounds are built of three kinds of layer: a pure tone, a band of noise and a voice.
import { seededRandom } from "../random";

export const sampleRate = 22050;

/** Values spread evenly over a layer's length and joined by straight lines. */
type Curve = readonly number[];

export interface Layer {
  start: number;
  samples: readonly number[];
}

interface Shape {
  /** Seconds into the sound. */
  start?: number;
  /** The layer's peak, against the other layers of its sound. */
  gain?: number;
  loudness?: Curve;
  /** A wavering of the loudness: beats a second, and depth from 0 to 1. */
  flutter?: readonly [rate: number, depth: number];
}

const struck: Curve = [1, 0.45, 0.2, 0.08, 0.03, 0];
export const swelling: Curve = [0, 0.8, 1, 0.5, 0.15, 0];
export const held: Curve = [0, 0.9, 1, 1, 0.9, 0.8, 0.5, 0];

/** A shorter onset than this is heard as a click. */
const onset = 0.004;

function along(curve: Curve, progress: number): number {
  const position = progress * (curve.length - 1);
  const index = Math.floor(position);
  const next = curve[Math.min(index + 1, curve.length - 1)];
  return curve[index] + (next - curve[index]) * (position - index);
}

export function withPeak(samples: readonly number[], peak: number): number[] {
  const highest = samples.reduce((most, sample) => Math.max(most, Math.abs(sample)), 0);
  return samples.map((sample) => (sample * peak) / highest);
}

function layer(seconds: number, shape: Shape, next: (progress: number) => number): Layer {
  const { start = 0, gain = 1, loudness = struck, flutter: [rate, depth] = [0, 0] } = shape;
  const samples = Array.from({ length: Math.round(seconds * sampleRate) }, (_, index) => {
    const time = index / sampleRate;
    const waver = 1 - depth * Math.sin(Math.PI * rate * time) ** 2;
    return next(time / seconds) * along(loudness, time / seconds) * waver * Math.min(1, time / onset);
  });
  return { start, samples: withPeak(samples, gain) };
}

function whiteNoise(seed: number): () => number {
  const random = seededRandom(Math.round(seed));
  return () => random() * 2 - 1;
}

/** A two-pole band filter whose centre may move from sample to sample. */
function resonator(sharpness: number): (input: number, centre: number) => number {
  let band = 0;
  let low = 0;
  return (input, centre) => {
    const tuning = Math.tan((Math.PI * centre) / sampleRate);
    const output = (band + tuning * (input - low)) / (1 + tuning * (tuning + 1 / sharpness));
    band = 2 * output - band;
    low += 2 * tuning * output;
    return output;
  };
}

export function tone(seconds: number, pitch: Curve, shape: Shape = {}): Layer {
  let phase = 0;
  return layer(seconds, shape, (progress) => {
    phase += along(pitch, progress) / sampleRate;
    return Math.sin(2 * Math.PI * phase);
  });
}

/** With `grains` (so many a second) the noise crackles instead of hissing. */
export function noise(seconds: number, centre: Curve, shape: Shape & { grains?: number } = {}): Layer {
  const random = whiteNoise(centre[0] + seconds * 1000);
  const filters = [resonator(1.2), resonator(1.2)];
  let grain = 1;
  return layer(seconds, shape, (progress) => {
    if (shape.grains) grain = Math.abs(random()) < shape.grains / sampleRate ? 1 : grain * 0.985;
    return filters.reduce((signal, filter) => filter(signal, along(centre, progress)), random() * grain);
  });
}

/** A buzzing throat behind a mouth whose lower resonance follows `mouth`; `rasp` adds breath. */
export function voice(
  seconds: number,
  pitch: Curve,
  mouth: Curve,
  shape: Shape & { rasp?: number } = {},
): Layer {
  const random = whiteNoise(pitch[0]);
  const [lower, upper] = [resonator(4), resonator(6)];
  let phase = 0;
  return layer(seconds, { loudness: held, ...shape }, (progress) => {
    const breath = random() * (shape.rasp ?? 0.05);
    const frequency = along(pitch, progress);
    phase += (frequency * (1 + breath)) / sampleRate;
    let throat = breath * 2;
    for (let harmonic = 1; harmonic * pitch[0] < 4000; harmonic++) {
      throat += Math.sin(2 * Math.PI * phase * harmonic) / harmonic;
    }
    const resonance = along(mouth, progress);
    return lower(throat, resonance) + 0.5 * upper(throat, resonance * 2.3);
  });
}
