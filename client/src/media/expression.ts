// Image expressions, as engine/ui/image.h writes them:
//
//     expression = layer { "^" layer }
//     layer      = file name | function "(" arguments between commas ")"

import { boxFace } from "../meshing/quads";
import { fullCell, Side } from "../world/geometry";
import { Bitmap, over, transparent } from "./bitmap";
import { drawIsometric } from "./isometric";

/** Gives the image of a file name, or a stand-in when there is no such file. */
export type Files = (name: string) => Bitmap;

interface Layer {
  image: Bitmap;
  /** A layer with an offset keeps its size; the others are stretched. */
  offset?: [x: number, y: number];
}

interface ImageFunction {
  numbers: number;
  images: number;
  apply(numbers: number[], images: Bitmap[]): Layer;
}

const filter = (numbers: number, apply: (image: Bitmap, ...numbers: number[]) => Bitmap): ImageFunction => ({
  numbers,
  images: 1,
  apply: (values, [image]) => ({ image: apply(image, ...values) }),
});

function turn(image: Bitmap, degrees: number): Bitmap {
  for (let turns = Math.round(degrees / 90) & 3; turns > 0; turns--) {
    const before = image;
    image = Bitmap.painted(before.height, before.width, (x, y) => before.get(before.width - 1 - y, x));
  }
  return image;
}

function lower(image: Bitmap, percent: number): Bitmap {
  const firstRow = image.height - Math.round((image.height * percent) / 100);
  return Bitmap.painted(image.width, image.height, (x, y) => (y < firstRow ? transparent : image.get(x, y)));
}

function mirror(image: Bitmap): Bitmap {
  return Bitmap.painted(image.width, image.height, (x, y) => image.get(image.width - 1 - x, y));
}

function clear(image: Bitmap, ...colour: number[]): Bitmap {
  return Bitmap.painted(image.width, image.height, (x, y) => {
    const pixel = image.get(x, y);
    return colour.every((value, channel) => value === pixel[channel]) ? transparent : pixel;
  });
}

function cube(images: Bitmap[]): Bitmap {
  const faces = [Side.top, Side.front, Side.right].map((side, tile) => boxFace(fullCell, side, tile));
  return drawIsometric(faces, (tile) => images[tile]);
}

const functions = new Map<string, ImageFunction>([
  ["at", { numbers: 2, images: 1, apply: ([x, y], [image]) => ({ image, offset: [x, y] }) }],
  ["lower", filter(1, lower)],
  ["mirror", filter(0, mirror)],
  ["turn", filter(1, turn)],
  ["clear", filter(3, clear)],
  ["cube", { numbers: 0, images: 3, apply: (_, images) => ({ image: cube(images) }) }],
]);

/** Splits at a separator wherever that is outside all parentheses. */
function split(text: string, separator: string): string[] {
  const parts = [""];
  let depth = 0;
  for (const character of text) {
    depth += Number(character === "(") - Number(character === ")");
    if (character === separator && depth === 0) parts.push("");
    else parts[parts.length - 1] += character;
  }
  return parts;
}

/** Whatever is not a well-formed call counts as a file name, and so shows as a missing file. */
function evaluateLayer(text: string, files: Files): Layer {
  const [, name = "", list = ""] = /^(\w+)\((.*)\)$/.exec(text) ?? [];
  const called = functions.get(name);
  const given = split(list, ",");
  const numbers = given.slice(0, called?.numbers).map(Number);
  if (!called || given.length !== called.numbers + called.images || !numbers.every(Number.isInteger))
    return { image: files(text) };
  const images = given.slice(called.numbers).map((argument) => evaluate(argument, files));
  return called.apply(numbers, images);
}

export function evaluate(expression: string, files: Files): Bitmap {
  const layers = split(expression, "^").map((text) => evaluateLayer(text, files));
  if (layers.length === 1 && !layers[0].offset) return layers[0].image;

  const stretched = layers.filter((layer) => !layer.offset);
  const sizing = stretched.length > 0 ? stretched : layers;
  const width = Math.max(1, ...sizing.map(({ image, offset }) => image.width + (offset?.[0] ?? 0)));
  const height = Math.max(1, ...sizing.map(({ image, offset }) => image.height + (offset?.[1] ?? 0)));
  for (const layer of stretched) layer.image = layer.image.stretched(width, height);

  return Bitmap.painted(width, height, (x, y) =>
    layers.reduce(
      (below, { image, offset: [left, top] = [0, 0] }) => over(below, image.get(x - left, y - top)),
      transparent,
    ),
  );
}
