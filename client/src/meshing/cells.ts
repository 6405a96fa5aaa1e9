import { clamp, dot, type Vec3 } from "../world/geometry";
import { sideStrides, stride, type Neighbourhood } from "./neighbourhood";
import type { NodeLook } from "./node_look";
import { cornerSteps, imageAxes } from "./quads";

/** Sunlight and light from nodes, from 0 to 15, and the share that the nodes around leave of them. */
export type Shading = [sun: number, lamps: number, openness: number];

/** By the number of solid cells that meet at a corner. */
const openness = [1, 0.8, 0.71, 0.64];

const cornerStrides = imageAxes.map(({ right, up }) =>
  cornerSteps.map(([across, upwards]) => [across * stride(right), upwards * stride(up)]),
);

/** A neighbourhood as the mesher reads it. */
export class Cells {
  constructor(
    private readonly data: Neighbourhood,
    private readonly lookOf: (id: number) => NodeLook,
  ) {}

  look(index: number): NodeLook {
    return this.lookOf(this.data.kinds[index]);
  }

  param2(index: number): number {
    return this.data.param2[index];
  }

  holdsLight(index: number): boolean {
    return this.look(index).kind.light_passes;
  }

  /** A fire that lets no light through must not blacken the ground that it stands on. */
  lightsFaces(index: number): boolean {
    const { kind, shades } = this.look(index);
    return kind.light_passes || (kind.light > 0 && !shades);
  }

  /** The light in a cell of the block or, where that holds none, the brightest next to it. */
  evenShading(index: number): Shading {
    const steps = this.holdsLight(index) ? [0] : sideStrides;
    const packed = steps.map((step) => this.data.light[index + step]);
    return [Math.max(...packed) >> 4, Math.max(...packed.map((light) => light & 15)), 1];
  }

  /** At the four corners of a full face on that side, from the cell `before` it and the eight around that. */
  cornerShadings(before: number, side: number): Shading[] {
    return cornerStrides[side].map(([across, upwards]) => {
      const shut = this.look(before + across).shades && this.look(before + upwards).shades;
      let [sun, lamps, lit, solid] = [0, 0, 0, 0];
      for (const step of [0, across, upwards, shut ? across : across + upwards]) {
        if (this.look(before + step).shades) solid++;
        if (!this.lightsFaces(before + step)) continue;
        sun += this.data.light[before + step] >> 4;
        lamps += this.data.light[before + step] & 15;
        lit++;
      }
      return [sun / (lit || 1), lamps / (lit || 1), openness[Math.min(solid, 3)]];
    });
  }
}

/** The shading of a point on a side, between those of the side's corners. */
export function shadingBetween(corners: Shading[], side: number, point: Vec3): Shading {
  const across = clamp(0.5 + dot(point, imageAxes[side].right), 0, 1);
  const up = clamp(0.5 + dot(point, imageAxes[side].up), 0, 1);
  const blend = (part: number) =>
    (corners[0][part] * (1 - up) + corners[1][part] * up) * (1 - across) +
    (corners[3][part] * (1 - up) + corners[2][part] * up) * across;
  return [blend(0), blend(1), blend(2)];
}
