export type Rgba = [red: number, green: number, blue: number, alpha: number];

export const transparent: Rgba = [0, 0, 0, 0];

/** Pixels in rows from the top, four bytes each, not premultiplied. */
export class Bitmap {
  constructor(
    readonly width: number,
    readonly height: number,
    readonly data = new Uint8ClampedArray(width * height * 4),
  ) {}

  static painted(width: number, height: number, colourAt: (x: number, y: number) => Rgba): Bitmap {
    const bitmap = new Bitmap(width, height);
    for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) bitmap.set(x, y, colourAt(x, y));
    return bitmap;
  }

  /** Transparent outside the image. */
  get(x: number, y: number): Rgba {
    if (x < 0 || y < 0 || x >= this.width || y >= this.height) return transparent;
    const at = (y * this.width + x) * 4;
    return [this.data[at], this.data[at + 1], this.data[at + 2], this.data[at + 3]];
  }

  set(x: number, y: number, colour: Rgba): void {
    this.data.set(colour, (y * this.width + x) * 4);
  }

  /** The pixel at these fractions of the width and height; the image repeats. */
  sample(u: number, v: number): Rgba {
    return this.get(
      Math.floor((u - Math.floor(u)) * this.width),
      Math.floor((v - Math.floor(v)) * this.height),
    );
  }

  stretched(width: number, height: number): Bitmap {
    if (width === this.width && height === this.height) return this;
    return Bitmap.painted(width, height, (x, y) => this.sample((x + 0.5) / width, (y + 0.5) / height));
  }

  /** The square frames of a vertical strip. */
  frames(): Bitmap[] {
    const size = this.width;
    return Array.from({ length: Math.max(1, Math.floor(this.height / size)) }, (_, frame) =>
      Bitmap.painted(size, size, (x, y) => this.get(x, frame * size + y)),
    );
  }

  hasAlpha(wanted: (alpha: number) => boolean): boolean {
    return this.data.some((value, index) => index % 4 === 3 && wanted(value));
  }
}

/** What stands in for an image or a kind that does not exist: nothing in the game looks like it. */
export const placeholder = Bitmap.painted(16, 16, (x, y) =>
  ((x >> 2) + (y >> 2)) % 2 ? [24, 0, 24, 255] : [255, 0, 220, 255],
);
