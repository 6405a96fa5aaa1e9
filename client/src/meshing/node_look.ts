import { ignoreId, type ItemDefinition } from "../protocol";
import { dot, sideDirections } from "../world/geometry";
import { nodeQuads, tileOf } from "./forms";
import type { Quad } from "./quads";

/** Where a node's image lies in the texture array. */
export interface TileSlot {
  layer: number;
  frames: number;
  seconds: number;
  /** Whether its pixels are all opaque, either opaque or clear, or partly see-through. */
  cover: "full" | "cut" | "blended";
}

/** The tiles of each node, by its id. */
export type TileSlots = Map<number, TileSlot[]>;

export const placeholderSlot: TileSlot = { layer: 0, frames: 1, seconds: 0, cover: "full" };

export interface Face extends Quad {
  /** The side of the cell on which it lies, where a neighbour can hide it. */
  rim?: number;
}

/** What the mesher needs to know of one kind of node, worked out once. */
export class NodeLook {
  /** Nothing behind it shows. So it is with a cell that has not arrived: the world has no walls at its edge. */
  readonly hides: boolean;
  /** It darkens the corners next to it. */
  readonly shades: boolean;
  /** The same for the source and the flow of one liquid, and undefined for what is not drawn as a liquid. */
  readonly liquid?: string;
  private readonly shapes = new Map<number, Face[]>();

  constructor(
    readonly kind: ItemDefinition,
    private readonly slots: TileSlot[],
  ) {
    this.shades =
      kind.form === "cube" && kind.opacity === 255 && slots.every((slot) => slot.cover === "full");
    this.hides = this.shades || kind.id === ignoreId;
    if (kind.form === "liquid_source" || kind.form === "flowing_liquid")
      this.liquid = kind.liquid.flowing || kind.name;
  }

  slot(tile: number): TileSlot {
    return tileOf(this.slots, tile) ?? placeholderSlot;
  }

  faces(param2: number, links: number): Face[] {
    const key = (param2 << 4) | links;
    let faces = this.shapes.get(key);
    if (!faces) {
      faces = nodeQuads(this.kind, param2, links).map((quad) => ({ ...quad, rim: this.rimOf(quad) }));
      this.shapes.set(key, faces);
    }
    return faces;
  }

  private rimOf({ side, corners }: Quad): number | undefined {
    if (side === undefined || this.kind.form === "leaves") return side;
    const inCell = corners.flat().every((value) => Math.abs(value) <= 0.5);
    return inCell && dot(corners[0], sideDirections[side]) === 0.5 ? side : undefined;
  }
}
