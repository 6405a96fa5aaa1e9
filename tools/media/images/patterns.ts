// Painters of tiles. Each wraps around at the edges, so its tiles join without seams.
import { Canvas, type Painter } from "../canvas";
import type { Colour, Ramp } from "../palette";
import { seededRandom } from "../random";
import { darker, lighter, shade, size } from "./drawing";

export type Point = readonly [x: number, y: number];

export const tile = (painter: Painter) => new Canvas(size, size, painter);

export const flat = (colour: Colour) => tile(() => colour);

export const wrap = (value: number, length = size) => ((value % length) + length) % length;

/** A sine that repeats once for each whole turn. */
export const wave = (turns: number) => Math.sin(turns * 2 * Math.PI);

/** The shortest way from one coordinate to another, across the tile's edge if need be. */
const offset = (from: number, to: number) => wrap(to - from + size / 2) - size / 2;

const distance = (a: Point, b: Point) => Math.hypot(offset(a[0], b[0]), offset(a[1], b[1]));

/** Smooth noise from 0 to 1, with the given number of features across and down a tile. */
export function noise(seed: number, columns: number, rows: number): (x: number, y: number) => number {
  const values = Array.from({ length: columns * rows }, seededRandom(seed));
  const at = (column: number, row: number) => values[wrap(row, rows) * columns + wrap(column, columns)];
  const between = (a: number, b: number, t: number) => a + (b - a) * t * t * (3 - 2 * t);
  return (x, y) => {
    const [u, v] = [(x * columns) / size, (y * rows) / size];
    const [column, row] = [Math.floor(u), Math.floor(v)];
    const along = (r: number) => between(at(column, r), at(column + 1, r), u - column);
    return between(along(row), along(row + 1), v - row);
  };
}

/** The ramp's middle shade, with soft patches of the lighter one. */
export function mottled(ramp: Ramp, seed: number, columns = 6, rows = 8): Canvas {
  const patches = noise(seed, columns, rows);
  return tile((x, y) => ramp[patches(x, y) > 0.58 ? 3 : 2]);
}

/** Points that lie evenly without forming rows: each is the loneliest of several tries. */
export function spread(seed: number, count: number): Point[] {
  const random = seededRandom(seed);
  const anywhere = (): Point => [Math.floor(random() * size), Math.floor(random() * size)];
  const points = [anywhere()];
  const room = (point: Point) => Math.min(...points.map((other) => distance(point, other)));
  while (points.length < count)
    points.push(Array.from({ length: 24 }, anywhere).reduce((a, b) => (room(b) > room(a) ? b : a)));
  return points;
}

/** A copy of `base` with the stamps, taken in turn, spread over it. */
export function scattered(base: Canvas, seed: number, count: number, ...stamps: Canvas[]): Canvas {
  const image = base.map((colour) => colour);
  spread(seed, count).forEach(([x, y], i) => {
    for (const left of [x, x - size])
      for (const top of [y, y - size]) image.draw(stamps[i % stamps.length], left, top);
  });
  return image;
}

/** The site nearest to a pixel, and how much further away the next one is. */
export function nearestSite(sites: Point[], x: number, y: number): { site: number; lead: number } {
  const distances = sites.map((site) => distance(site, [x, y]));
  const [nearest, next] = [...distances].sort((a, b) => a - b);
  return { site: distances.indexOf(nearest), lead: next - nearest };
}

/** Rounded stones, lit on their upper left, with a joint below and to the right of each. */
export function stones(sites: Point[], joint: Colour, ...faces: Colour[]): Canvas {
  const stoneAt = (x: number, y: number) => nearestSite(sites, x, y).site;
  const inJoint = (x: number, y: number) =>
    stoneAt(x, y) !== stoneAt(x + 1, y) || stoneAt(x, y) !== stoneAt(x, y + 1);
  return tile((x, y) => {
    if (inJoint(x, y)) return joint;
    const face = faces[stoneAt(x, y) % faces.length];
    if (inJoint(x, y - 1)) return lighter(face, 1);
    return inJoint(x, y + 1) ? darker(face, 1) : face;
  });
}

/** Cuts a surface into courses of bricks, each course shifted by half a brick. */
export function bricks(surface: Canvas, width: number, height: number, mortar: Colour): Canvas {
  return surface.map((colour, x, y) => {
    const [u, v] = [wrap(x + (Math.floor(y / height) * width) / 2 + width / 4, width), y % height];
    if (u === width - 1 || v === height - 1) return mortar;
    if (v === 0 || (u === 0 && height > 4)) return lighter(colour, 1);
    return v === height - 2 && height > 4 ? darker(colour, 1) : colour;
  });
}

/** Four boards with grain along them and staggered butt joints. */
export function planks(ramp: Ramp): Canvas {
  const grain = noise(21, 3, 16);
  const joints = [11, 3, 14, 6];
  return tile((x, y) => {
    const joint = joints[Math.floor(y / 4)];
    if (y % 4 === 3) return ramp[x === joint ? 0 : 1];
    if (x === joint) return ramp[1];
    if (y % 4 === 0) return ramp[grain(x, y) > 0.72 ? 4 : 3];
    return ramp[grain(x, y) > 0.55 || x === joint + 1 ? 3 : 2];
  });
}

/** How many pixels lie between this one and the tile's nearest edge. */
export const depth = (x: number, y: number) => Math.min(x, y, size - 1 - x, size - 1 - y);

/** Gives a surface a raised rim. */
export function framed(surface: Canvas, ramp: Ramp, inset = 0): Canvas {
  return surface.map((colour, x, y) => {
    if (depth(x, y) !== inset) return colour;
    return shade(ramp, 2 - Math.sign(x + y - (size - 1)) * 1.4);
  });
}
