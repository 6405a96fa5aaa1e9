import { sideShades, type Quad } from "../meshing/quads";
import {
  axes,
  boxAround,
  dot,
  highCorner,
  lowCorner,
  mix,
  Side,
  subtract,
  type Vec3,
} from "../world/geometry";
import { Bitmap } from "./bitmap";

/** The edge of every picture drawn. */
export const isometricSize = 96;
const size = isometricSize;

// The view is from above, with the front (-z) side on the left and the +x side on the right.
const viewRight: Vec3 = [0.707, 0, 0.707];
const viewDown: Vec3 = [0.354, -0.866, -0.354];
const viewAhead: Vec3 = [-0.612, -0.5, 0.612];
const cubeHeight = 1.6;
/** How much larger than a cube a small shape may be drawn. */
const mostEnlargement = 1.3;

/** A picture of a shape as an inventory shows it: in the middle, and as large as fits. */
export function drawIsometric(quads: Quad[], imageOf: (tile: number) => Bitmap): Bitmap {
  const picture = new Bitmap(size, size);
  const depths = new Float32Array(size * size).fill(Infinity);
  if (quads.length === 0) return picture;
  const inView = (point: Vec3): Vec3 => [dot(point, viewRight), dot(point, viewDown), dot(point, viewAhead)];
  const outline = boxAround(quads.flatMap((quad) => quad.corners.map(inView)));
  const [width, height] = subtract(highCorner(outline), lowCorner(outline));
  const middle = mix(lowCorner(outline), highCorner(outline), 0.5);
  const zoom = size / Math.max(width, height, cubeHeight / mostEnlargement);
  const project = (point: Vec3) => subtract(inView(point), middle).map((along) => size / 2 + zoom * along);

  for (const quad of quads) {
    const [origin, top, , right] = quad.corners.map(project);
    const [across, up] = [right, top].map((corner) => axes.map((axis) => corner[axis] - origin[axis]));
    const area = across[0] * up[1] - across[1] * up[0];
    if (area >= 0) continue;
    const image = imageOf(quad.tile);
    const shade = sideShades[quad.side ?? Side.top] ** 1.4;
    const { uvs } = quad;

    const [[u0, v0], [u1, v1], , [u3, v3]] = uvs;
    const { width: imageWidth, height: imageHeight, data: pixels } = image;
    // Only the pixels around the quad can fall inside it.
    const reach = (axis: number) => {
      const ends = [0, across[axis], up[axis], across[axis] + up[axis]].map((step) => origin[axis] + step);
      return [Math.max(0, Math.floor(Math.min(...ends))), Math.min(size, Math.ceil(Math.max(...ends)))];
    };
    const [[firstX, endX], [firstY, endY]] = [reach(0), reach(1)];
    for (let y = firstY; y < endY; y++)
      for (let x = firstX; x < endX; x++) {
        const pixel = y * size + x;
        const dx = x + 0.5 - origin[0];
        const dy = y + 0.5 - origin[1];
        const s = (dx * up[1] - dy * up[0]) / area;
        const t = (dy * across[0] - dx * across[1]) / area;
        const depth = origin[2] + s * across[2] + t * up[2];
        if (s < 0 || s > 1 || t < 0 || t > 1 || depth >= depths[pixel]) continue;
        // The image repeats.
        const u = u0 + s * (u3 - u0) + t * (u1 - u0);
        const v = v0 + s * (v3 - v0) + t * (v1 - v0);
        const column = Math.floor((u - Math.floor(u)) * imageWidth);
        const row = Math.floor((v - Math.floor(v)) * imageHeight);
        if (column < 0 || row < 0 || column >= imageWidth || row >= imageHeight) continue;
        const from = (row * imageWidth + column) * 4;
        const alpha = pixels[from + 3];
        if (alpha === 0) continue;
        depths[pixel] = depth;
        const to = pixel * 4;
        picture.data[to] = pixels[from] * shade;
        picture.data[to + 1] = pixels[from + 1] * shade;
        picture.data[to + 2] = pixels[from + 2] * shade;
        picture.data[to + 3] = alpha;
      }
  }
  return picture;
}
