import { Canvas } from "../canvas";
import { clear, ink, palette, white, type Colour, type Ramp } from "../palette";

/** Images by package folder, then by name without ".png". */
export type Pictures = Record<string, Record<string, Canvas>>;

/** The side of a node or item image. */
export const size = 16;

const shadeMarks = ["01234", "abcde", "ABCDE", "56789"];

/**
 * Reads a grid of pixels. The marks 0-4, a-e, A-E and 5-9 are the shades of the first to fourth ramp, dark to
 * light; "#" is ink, "*" is white and "." is clear. Light always falls from the top left.
 */
export const grid =
  (...ramps: Ramp[]) =>
  (text: TemplateStringsArray | string): Canvas => {
    const colours: Record<string, Colour> = { ".": clear, "#": ink, "*": white };
    ramps.forEach((ramp, i) => ramp.forEach((colour, shade) => (colours[shadeMarks[i][shade]] = colour)));

    const rows = String(text).trim().split(/\s+/);
    return new Canvas(Math.max(...rows.map((row) => row.length)), rows.length, (x, y) => {
      const mark = rows[y][x] ?? ".";
      if (!(mark in colours)) throw new Error(`No ramp for "${mark}" in the row ${rows[y]}`);
      return colours[mark];
    });
  };

/** A grid of at most 14 by 14, centred and outlined. */
export const item =
  (...ramps: Ramp[]) =>
  (text: TemplateStringsArray | string) =>
    outlined(centred(grid(...ramps)(text)));

/** A grid that stands on the bottom edge of its image. */
export const plant =
  (...ramps: Ramp[]) =>
  (text: TemplateStringsArray | string) =>
    standing(grid(...ramps)(text));

export const blank = () => new Canvas(size, size);

const margin = (length: number) => Math.floor((size - length) / 2);

export const centred = (image: Canvas) => blank().draw(image, margin(image.width), margin(image.height));

export const standing = (image: Canvas) => blank().draw(image, margin(image.width), size - image.height);

/** A copy of `base` with `image` drawn on it. */
export const over = (base: Canvas, image: Canvas, left = 0, top = 0) =>
  base.map((colour) => colour).draw(image, left, top);

export const mirrored = (image: Canvas) => image.map((_, x, y) => image.get(image.width - 1 - x, y));

export const upsideDown = (image: Canvas) => image.map((_, x, y) => image.get(x, image.height - 1 - y));

/** Swaps rows and columns, which turns an image without moving its light. */
export const transposed = (image: Canvas) => new Canvas(image.height, image.width, (x, y) => image.get(y, x));

/** The frames of an animation, top to bottom. `phase` runs from 0 up to 1 over the loop. */
export function strip(frames: number, frame: (phase: number) => Canvas): Canvas {
  const image = new Canvas(size, size * frames);
  for (let i = 0; i < frames; i++) image.draw(frame(i / frames), 0, i * size);
  return image;
}

/** One image for each row of a table, or several. */
export function each<Row>(
  table: Record<string, Row>,
  draw: (key: string, row: Row) => Record<string, Canvas>,
): Record<string, Canvas> {
  return Object.assign({}, ...Object.entries(table).map(([key, row]) => draw(key, row)));
}

/** Images named by `prefix` and their number, from `first` to `last`. */
export function numbered(prefix: string, first: number, last: number, draw: (n: number) => Canvas) {
  const images: Record<string, Canvas> = {};
  for (let n = first; n <= last; n++) images[prefix + n] = draw(n);
  return images;
}

export function mix(from: Colour, to: Colour, share: number): Colour {
  const channel = (shift: number) =>
    Math.round(((from >>> shift) & 0xff) * (1 - share) + ((to >>> shift) & 0xff) * share) << shift;
  return (channel(24) | channel(16) | channel(8) | channel(0)) >>> 0;
}

/** The nearest shade that the ramp has. */
export const shade = (ramp: Ramp, level: number) => ramp[Math.max(0, Math.min(4, Math.round(level)))];

const rampOf = (colour: Colour) => Object.values(palette).find((ramp) => ramp.includes(colour));

/** Moves a colour along its own ramp. */
export function lighter(colour: Colour, steps: number): Colour {
  const ramp = rampOf(colour);
  return ramp ? shade(ramp, ramp.indexOf(colour) + steps) : colour;
}

export const darker = (colour: Colour, steps: number) => lighter(colour, -steps);

/** Surrounds a shape with a line that keeps a trace of the colour beside it. */
export function outlined(image: Canvas): Canvas {
  return image.map((colour, x, y) => {
    const beside = image.get(x, y - 1) || image.get(x - 1, y) || image.get(x + 1, y) || image.get(x, y + 1);
    return colour || (beside && mix(darker(beside, 4), ink, 0.45));
  });
}
