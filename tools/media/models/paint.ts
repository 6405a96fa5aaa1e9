// Skins are coats of paint on a figure's boxes. Light, shadow and grain are added here.
import { MathUtils } from "three";
import { Canvas } from "../canvas";
import { clear, type Colour, palette, type Ramp } from "../palette";
import { seededRandom } from "../random";
import type { Face, Layout, Patch } from "./layout";

/** A place on a ramp, from 0 to 4. A flat tint gets no shading. */
interface Tint {
  ramp: Ramp;
  level: number;
  flat?: boolean;
}

interface Texel extends Pick<Patch, "face" | "width" | "height"> {
  /** On a side, columns run from the tail to the nose; on a top or bottom, rows do. */
  column: number;
  row: number;
  /** Differs from face to face. */
  seed: number;
}

type Brush = (texel: Texel, under: Tint | null) => Paint;

/** Null is clear. A list is painted in its order, so the empty list changes nothing. */
export type Paint = Ramp | Tint | Brush | null | Paint[];

/** Paints by box names with blanks between them, applied in order. "*" is every box that is not worn. */
export type Skin = Record<string, Paint>;

export const dark = (ramp: Ramp): Tint => ({ ramp, level: 1 });
export const light = (ramp: Ramp): Tint => ({ ramp, level: 3.2 });

/** Makes what is already painted lighter, or darker with a negative number. */
export const shade =
  (levels: number): Brush =>
  (_, under) =>
    under && { ...under, level: under.level + levels };

export const where =
  (test: (texel: Texel) => boolean, paint: Paint): Brush =>
  (texel) =>
    test(texel) ? paint : [];

export const on = (face: Face, paint: Paint) => where((texel) => texel.face === face, paint);

const isUpright = ({ face }: Texel) => face !== "top" && face !== "bottom";

export const upper = (rows: number, paint: Paint) =>
  where((texel) => (isUpright(texel) ? texel.row < rows : texel.face === "top"), paint);

export const lower = (rows: number, paint: Paint) =>
  where((texel) => (isUpright(texel) ? texel.row >= texel.height - rows : texel.face === "bottom"), paint);

/** One row in every `period`, around the box. */
export const hoops = (period: number, paint: Paint) =>
  where((texel) => isUpright(texel) && texel.row % period === period - 1, paint);

/** One column in every `period`, over the top from side to side. */
export const ribs = (period: number, paint: Paint) =>
  where((texel) => (isUpright(texel) ? texel.column : texel.row) % period === period - 1, paint);

/** Staggered dots, as of scales, feathers or mail. */
export const scales = (paint: Paint) =>
  where(({ column, row }) => row % 2 === 1 && (column + (row >> 1)) % 2 === 0, paint);

const chance = (seed: number, x: number, y: number) => seededRandom(seed * 7919 + x * 104729 + y * 1299709)();

export const flecks = (share: number, paint: Paint) =>
  where(({ seed, column, row }) => chance(seed + 1, column, row) < share, paint);

/** Rounded blots about `size` texels across; a `cover` of 0.5 paints half. */
export const blots = (size: number, cover: number, paint: Paint) =>
  where(({ seed, column, row }) => {
    const [x, y] = [column / size, row / size];
    const [left, top] = [Math.floor(x), Math.floor(y)];
    const alongRow = (at: number) =>
      MathUtils.lerp(chance(seed, left, at), chance(seed, left + 1, at), x % 1);
    return MathUtils.lerp(alongRow(top), alongRow(top + 1), y % 1) < cover;
  }, paint);

const pure = (ramp: Ramp, level: number): Tint => ({ ramp, level, flat: true });

const inks: Record<string, Paint> = {
  ".": [],
  _: null,
  "-": shade(-1),
  "+": shade(1),
  k: pure(palette.black, 0),
  w: pure(palette.white, 4),
  i: pure(palette.bone, 3),
  r: pure(palette.red, 2.5),
  d: pure(palette.red, 0),
  o: pure(palette.flame, 2),
  y: pure(palette.flame, 3.5),
  g: pure(palette.green, 1.5),
  c: pure(palette.diamond, 3),
  b: pure(palette.blue, 2),
  p: pure(palette.pink, 2),
  n: pure(palette.brown, 1),
};

/** A drawing in `inks`, its rows parted by blanks, centred across a face. "#" is drawn in `paint`. */
export function mark(face: Face, top: number, drawing: string, paint: Paint = []): Brush {
  const rows = drawing.split(" ");
  return on(face, ({ column, row, width }) => {
    const letter = rows[row - top]?.[column - Math.floor((width - rows[0].length) / 2)] ?? ".";
    return letter === "#" ? paint : inks[letter];
  });
}

const isRamp = (paint: Ramp | Paint[]): paint is Ramp => typeof paint[0] === "number";

function apply(paint: Paint, texel: Texel, under: Tint | null): Tint | null {
  if (typeof paint === "function") return apply(paint(texel, under), texel, under);
  if (paint === null || "ramp" in paint) return paint;
  if (isRamp(paint)) return { ramp: paint, level: 2.2 };
  return paint.reduce<Tint | null>((below, coat) => apply(coat, texel, below), under);
}

function shading(texel: Texel): number {
  const grain = (chance(texel.seed + 2, texel.column, texel.row) - 0.5) * 0.7;
  if (!isUpright(texel)) return grain + (texel.face === "top" ? 0.4 : -0.5);
  return grain + 0.7 * (0.5 - (texel.row + 0.5) / texel.height);
}

/** The nearest of a ramp's shades, or of the blends halfway between them. */
function colourAt(ramp: Ramp, level: number): Colour {
  const step = Math.round(MathUtils.clamp(level, 0, 4) * 2) / 2;
  const [below, above] = [ramp[Math.floor(step)], ramp[Math.ceil(step)]];
  return ((below & above) + (((below ^ above) & 0xfefefefe) >>> 1)) >>> 0;
}

function paintsFor({ box: [name, , , , , , worn] }: Patch, skin: Skin): Paint[] {
  return Object.entries(skin)
    .filter(([names]) => (names === "*" ? !worn : names.split(" ").includes(name)))
    .map(([, paint]) => paint);
}

export function paintSkin({ size, margin, patches }: Layout, skin: Skin): Canvas {
  const canvas = new Canvas(size, size);
  patches.forEach((patch, index) => {
    const { face, left, top, width, height } = patch;
    const paints = paintsFor(patch, skin);
    canvas.fill(left - margin, top - margin, width + 2 * margin, height + 2 * margin, (x, y) => {
      const column = MathUtils.clamp(x - margin, 0, width - 1);
      const row = MathUtils.clamp(y - margin, 0, height - 1);
      const texel = { face, width, height, column, row, seed: index * 3 };
      const tint = apply(paints, texel, null);
      return tint ? colourAt(tint.ramp, tint.level + (tint.flat ? 0 : shading(texel))) : clear;
    });
  });
  return canvas;
}
