// Image expressions, as engine/ui/image.h writes them:
//
//     expression = layer { "^" layer }
//     layer      = file name | function "(" arguments between commas ")"
//
// Whatever sends it, an expression composes no picture beyond what the game's own images need, and its cost
// is bounded: one that would go further shows as a missing file.

import { boxFace } from "../meshing/quads";
import { fullCell, Side } from "../world/geometry";
import { Bitmap, placeholder } from "./bitmap";
import { drawIsometric, isometricSize } from "./isometric";

/** Gives the image of a file name, or a stand-in when there is no such file. */
export type Files = (name: string) => Bitmap;

/** The longest edge of a picture that an expression may make, offsets included: the game's own are 128 at most. */
export const largestEdge = 1024;
/** The pixels that one expression may paint in all its steps, about four times what the game's heaviest need. */
export const mostPainting = 1 << 17;
/** Calls within calls. */
const deepestNesting = 16;
/** In characters: the game's own expressions are a few hundred long at most. */
const longestExpression = 1 << 14;

class TooCostly extends Error {}

/** What one expression has spent so far. */
class Composer {
  private painted = 0;
  depth = 0;

  constructor(readonly files: Files) {}

  /** Counts the pixels that a step paints, before it paints them. */
  pay(width: number, height: number, times = 1): void {
    if (!(width <= largestEdge && height <= largestEdge)) throw new TooCostly();
    this.painted += width * height * times;
    if (this.painted > mostPainting) throw new TooCostly();
  }

  canvas(width: number, height: number): Bitmap {
    this.pay(width, height);
    return new Bitmap(width, height);
  }
}

interface Layer {
  image: Bitmap;
  /** A layer with an offset keeps its size; the others are stretched. */
  offset?: [x: number, y: number];
}

interface ImageFunction {
  numbers: number;
  images: number;
  apply(numbers: number[], images: Bitmap[], composer: Composer): Layer;
}

/** A picture whose pixel at (x, y) is the image's pixel that begins at `from(x, y)`, or clear for -1. */
function moved(
  composer: Composer,
  image: Bitmap,
  from: (x: number, y: number) => number,
  width = image.width,
  height = image.height,
): Bitmap {
  const picture = composer.canvas(width, height);
  for (let y = 0, to = 0; y < height; y++)
    for (let x = 0; x < width; x++, to += 4) {
      const at = from(x, y);
      if (at < 0) continue;
      for (let channel = 0; channel < 4; channel++) picture.data[to + channel] = image.data[at + channel];
    }
  return picture;
}

const filter = (
  numbers: number,
  apply: (composer: Composer, image: Bitmap, ...numbers: number[]) => Bitmap,
): ImageFunction => ({
  numbers,
  images: 1,
  apply: (values, [image], composer) => ({ image: apply(composer, image, ...values) }),
});

function turn(composer: Composer, image: Bitmap, degrees: number): Bitmap {
  for (let turns = Math.round(degrees / 90) & 3; turns > 0; turns--) {
    const before = image;
    const across = before.width;
    image = moved(composer, before, (x, y) => (x * across + across - 1 - y) * 4, before.height, across);
  }
  return image;
}

function lower(composer: Composer, image: Bitmap, percent: number): Bitmap {
  const firstRow = image.height - Math.round((image.height * percent) / 100);
  return moved(composer, image, (x, y) => (y < firstRow ? -1 : (y * image.width + x) * 4));
}

function mirror(composer: Composer, image: Bitmap): Bitmap {
  return moved(composer, image, (x, y) => (y * image.width + image.width - 1 - x) * 4);
}

function clear(composer: Composer, image: Bitmap, ...colour: number[]): Bitmap {
  const [red, green, blue] = colour;
  const { data } = image;
  return moved(composer, image, (x, y) => {
    const at = (y * image.width + x) * 4;
    return data[at] === red && data[at + 1] === green && data[at + 2] === blue ? -1 : at;
  });
}

function cube(images: Bitmap[], composer: Composer): Bitmap {
  const faces = [Side.top, Side.front, Side.right].map((side, tile) => boxFace(fullCell, side, tile));
  composer.pay(isometricSize, isometricSize, faces.length);
  return drawIsometric(faces, (tile) => images[tile]);
}

const functions = new Map<string, ImageFunction>([
  [
    "at",
    {
      numbers: 2,
      images: 1,
      apply: ([x, y], [image]) => {
        if (!(Math.abs(x) <= largestEdge && Math.abs(y) <= largestEdge)) throw new TooCostly();
        return { image, offset: [x, y] };
      },
    },
  ],
  ["lower", filter(1, lower)],
  ["mirror", filter(0, mirror)],
  ["turn", filter(1, turn)],
  ["clear", filter(3, clear)],
  ["cube", { numbers: 0, images: 3, apply: (_, images, composer) => ({ image: cube(images, composer) }) }],
]);

/** Splits at a separator wherever that is outside all parentheses. */
function split(text: string, separator: string): string[] {
  const parts: string[] = [];
  let depth = 0;
  let start = 0;
  for (let at = 0; at < text.length; at++) {
    const character = text[at];
    depth += Number(character === "(") - Number(character === ")");
    if (character === separator && depth === 0) {
      parts.push(text.slice(start, at));
      start = at + 1;
    }
  }
  parts.push(text.slice(start));
  return parts;
}

/** Whatever is not a well-formed call counts as a file name, and so shows as a missing file. */
function evaluateLayer(text: string, composer: Composer): Layer {
  const [, name = "", list = ""] = /^(\w+)\((.*)\)$/.exec(text) ?? [];
  const called = functions.get(name);
  const given = split(list, ",");
  const numbers = given.slice(0, called?.numbers).map(Number);
  if (!called || given.length !== called.numbers + called.images || !numbers.every(Number.isInteger))
    return { image: composer.files(text) };
  if (++composer.depth > deepestNesting) throw new TooCostly();
  const images = given.slice(called.numbers).map((argument) => compose(argument, composer));
  composer.depth--;
  return called.apply(numbers, images, composer);
}

/** For each column or row of the picture, that of the layer which shows there, or -1 for none. */
function sources(pictureSize: number, layerSize: number, offset: number | undefined): Int32Array {
  const along = new Int32Array(pictureSize);
  for (let at = 0; at < pictureSize; at++) {
    if (offset === undefined) {
      const fraction = (at + 0.5) / pictureSize;
      along[at] = Math.floor((fraction - Math.floor(fraction)) * layerSize);
    } else {
      const inLayer = at - offset;
      along[at] = inLayer >= 0 && inLayer < layerSize ? inLayer : -1;
    }
  }
  return along;
}

function compose(expression: string, composer: Composer): Bitmap {
  const layers = split(expression, "^").map((text) => evaluateLayer(text, composer));
  if (layers.length === 1 && !layers[0].offset) return layers[0].image;

  const stretched = layers.filter((layer) => !layer.offset);
  const sizing = stretched.length > 0 ? stretched : layers;
  const width = Math.max(1, ...sizing.map(({ image, offset }) => image.width + (offset?.[0] ?? 0)));
  const height = Math.max(1, ...sizing.map(({ image, offset }) => image.height + (offset?.[1] ?? 0)));
  composer.pay(width, height, layers.length);

  const pixels = layers.map(({ image }) => image.data);
  const widths = layers.map(({ image }) => image.width);
  const columns = layers.map(({ image, offset }) => sources(width, image.width, offset?.[0]));
  const rows = layers.map(({ image, offset }) => sources(height, image.height, offset?.[1]));
  const picture = new Bitmap(width, height);
  const { data } = picture;
  for (let y = 0, to = 0; y < height; y++)
    for (let x = 0; x < width; x++, to += 4) {
      // Later layers are laid over earlier ones, as a painter would.
      let red = 0;
      let green = 0;
      let blue = 0;
      let alpha = 0;
      for (let layer = 0; layer < layers.length; layer++) {
        const column = columns[layer][x];
        const row = rows[layer][y];
        if (column < 0 || row < 0) continue;
        const from = (row * widths[layer] + column) * 4;
        const source = pixels[layer];
        const above = source[from + 3];
        if (above === 0) continue;
        const showing = alpha * (1 - above / 255);
        alpha = above + showing;
        red = (source[from] * above + red * showing) / alpha;
        green = (source[from + 1] * above + green * showing) / alpha;
        blue = (source[from + 2] * above + blue * showing) / alpha;
      }
      data[to] = red;
      data[to + 1] = green;
      data[to + 2] = blue;
      data[to + 3] = alpha;
    }
  return picture;
}

/** The stand-in for a missing file when the expression asks for too much. */
export function evaluate(expression: string, files: Files): Bitmap {
  try {
    if (expression.length > longestExpression) throw new TooCostly();
    return compose(expression, new Composer(files));
  } catch (fault) {
    if (fault instanceof TooCostly) return placeholder;
    throw fault;
  }
}
