import { PNG } from "pngjs";
import { clear, type Colour } from "./palette";

/** Gives the colour of a pixel, or `clear` for none. */
export type Painter = (x: number, y: number) => Colour;

/** A grid of pixels with (0, 0) at the top left. Outside it, reads are clear and writes do nothing. */
export class Canvas {
  private readonly pixels: Uint32Array;

  constructor(
    readonly width: number,
    readonly height: number,
    painter?: Painter,
  ) {
    this.pixels = new Uint32Array(width * height);
    if (painter) this.fill(0, 0, width, height, painter);
  }

  static fromPng(bytes: Uint8Array): Canvas {
    const { width, height, data } = PNG.sync.read(Buffer.from(bytes));
    return new Canvas(width, height, (x, y) => data.readUInt32BE((y * width + x) * 4));
  }

  get(x: number, y: number): Colour {
    return this.contains(x, y) ? this.pixels[y * this.width + x] : clear;
  }

  set(x: number, y: number, colour: Colour): this {
    if (this.contains(x, y)) this.pixels[y * this.width + x] = colour;
    return this;
  }

  /** A painter is asked in the rectangle's own coordinates. */
  fill(left: number, top: number, width: number, height: number, paint: Colour | Painter): this {
    for (let y = 0; y < height; y++)
      for (let x = 0; x < width; x++)
        this.set(left + x, top + y, typeof paint === "number" ? paint : paint(x, y));
    return this;
  }

  /** Copies every pixel of `image` that is not clear. */
  draw(image: Canvas, left = 0, top = 0): this {
    return this.fill(
      left,
      top,
      image.width,
      image.height,
      (x, y) => image.get(x, y) || this.get(left + x, top + y),
    );
  }

  /** A new image, each pixel worked out from the one here. */
  map(change: (colour: Colour, x: number, y: number) => Colour): Canvas {
    return new Canvas(this.width, this.height, (x, y) => change(this.get(x, y), x, y));
  }

  toPng(): Uint8Array {
    const png = new PNG({ width: this.width, height: this.height });
    this.pixels.forEach((colour, index) => png.data.writeUInt32BE(colour, index * 4));
    return PNG.sync.write(png);
  }

  private contains(x: number, y: number): boolean {
    return x >= 0 && y >= 0 && x < this.width && y < this.height;
  }
}
