import type { Vec3 } from "../world/geometry";
import type { Shading } from "./cells";
import type { TileSlot } from "./node_look";
import type { Quad } from "./quads";

/**
 * A vertex is three groups of four 16-bit numbers:
 * x, y, z and how far it sways; u, v, the first layer and the number of frames;
 * sunlight and light from nodes (a byte each), shade, opacity and the animation's milliseconds.
 */
export const vertexLength = 12;
export const quadLength = 4 * vertexLength;

/** The steps into which a node, an image and a level of light are divided. */
export const positionSteps = 512;
export const uvSteps = 4096;
export const lightSteps = 8;

export interface Surface {
  slot: TileSlot;
  /** From 0 to 255. */
  opacity: number;
  /** For each corner. */
  shadings: Shading[];
  /** How far the wind moves a corner, in nodes. */
  sway(corner: Vec3): number;
}

export class VertexList {
  private data = new Int16Array(256 * quadLength);
  private length = 0;

  add({ corners, uvs }: Quad, cell: Vec3, { slot, opacity, shadings, sway }: Surface): void {
    if (this.length === this.data.length) this.grow();
    // Splitting along the brighter diagonal keeps a dark corner from streaking across the quad.
    const first = shadings[0][2] + shadings[2][2] < shadings[1][2] + shadings[3][2] ? 1 : 0;
    for (let count = 0; count < 4; count++) {
      const corner = (first + count) & 3;
      const [sun, lamps, shade] = shadings[corner];
      for (let axis = 0; axis < 3; axis++) this.push((cell[axis] + corners[corner][axis]) * positionSteps);
      this.push(sway(corners[corner]) * positionSteps);
      // Images repeat, so each corner keeps a hair inside, lest the opposite edge show.
      for (let axis = 0; axis < 2; axis++) {
        const value = uvs[corner][axis];
        this.push(value * uvSteps + 4 * Math.sign(uvs[corner ^ 2][axis] - value));
      }
      this.push(slot.layer);
      this.push(slot.frames);
      this.push(Math.round(sun * lightSteps) * 256 + lamps * lightSteps);
      this.push(shade * 255);
      this.push(opacity);
      this.push(Math.min(slot.seconds, 32) * 1000);
    }
  }

  finish(): Int16Array {
    return this.data.slice(0, this.length);
  }

  private push(value: number): void {
    this.data[this.length++] = Math.round(value);
  }

  private grow(): void {
    const larger = new Int16Array(this.data.length * 2);
    larger.set(this.data);
    this.data = larger;
  }
}
