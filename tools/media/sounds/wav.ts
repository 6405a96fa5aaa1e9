import { type Layer, sampleRate, withPeak } from "./synthesis";

const highestPeak = 0.7;
/** Held sounds seem far louder than knocks with the same peak, so their mean power is capped too. */
const highestRootMeanSquare = 0.14;

function mix(layers: readonly Layer[]): number[] {
  const sum: number[] = [];
  for (const { start, samples } of layers) {
    const offset = Math.round(start * sampleRate);
    while (sum.length < offset + samples.length) sum.push(0);
    samples.forEach((sample, index) => (sum[offset + index] += sample));
  }
  const power = withPeak(sum, 1).reduce((total, sample) => total + sample ** 2, 0) / sum.length;
  return withPeak(sum, Math.min(highestPeak, highestRootMeanSquare / Math.sqrt(power)));
}

/** The layers mixed into a mono 16-bit file. */
export function encodeWav(layers: readonly Layer[]): Uint8Array {
  const samples = mix(layers);
  const headerSize = 44;
  const file = Buffer.alloc(headerSize + samples.length * 2);
  file.write("RIFF", 0);
  file.writeUInt32LE(file.length - 8, 4);
  file.write("WAVEfmt ", 8);
  file.writeUInt32LE(16, 16); // size of the format chunk
  file.writeUInt16LE(1, 20); // plain samples
  file.writeUInt16LE(1, 22); // channels
  file.writeUInt32LE(sampleRate, 24);
  file.writeUInt32LE(sampleRate * 2, 28); // bytes a second
  file.writeUInt16LE(2, 32); // bytes a sample
  file.writeUInt16LE(16, 34); // bits a sample
  file.write("data", 36);
  file.writeUInt32LE(samples.length * 2, 40);
  samples.forEach((sample, index) => file.writeInt16LE(Math.round(sample * 32767), headerSize + index * 2));
  return file;
}
