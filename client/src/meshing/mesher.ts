import { airId, blockEdge, type ItemDefinition } from "../protocol";
import { add, scaled, type Vec3 } from "../world/geometry";
import type { Kinds } from "../world/kinds";
import { Cells, shadingBetween, type Shading } from "./cells";
import { linkSides } from "./forms";
import { liquidFaces } from "./liquids";
import { indexOf, sideStrides, type Neighbourhood } from "./neighbourhood";
import { NodeLook, type Face, type TileSlots } from "./node_look";
import { reshaped, sideShades } from "./quads";
import { VertexList } from "./vertices";

/** What is see-through is drawn after the rest. */
export const passes = ["solid", "blended"] as const;
export type Pass = (typeof passes)[number];
export type BlockMesh = Record<Pass, Int16Array>;

function linksOf(cells: Cells, index: number): number {
  const { form } = cells.look(index).kind;
  if (form !== "fence" && form !== "rail") return 0;
  const linked = linkSides.map((side) => cells.look(index + sideStrides[side]).kind.form === form);
  return linked.reduce((links, isLinked, bit) => links | (Number(isLinked) << bit), 0);
}

function isHidden(cells: Cells, index: number, { rim }: Face): boolean {
  if (rim === undefined) return false;
  const [own, neighbour] = [cells.look(index), cells.look(index + sideStrides[rim])];
  return neighbour.hides || (neighbour === own && own.kind.form === "glass");
}

/** Leaves larger than their cells overlap. Neighbours differ a little in size, so that no two faces flicker. */
function ruffled(face: Face, [x, y, z]: Vec3): Face {
  const shrink = 1 - ((x & 1) + 2 * (z & 1) + 4 * (y & 1)) / 128;
  return reshaped(face, (corner) => scaled(corner, shrink));
}

function shadingsOf(cells: Cells, index: number, { side, rim, corners }: Face): Shading[] {
  const { light } = cells.look(index).kind;
  if (light > 0) return Array(4).fill([cells.evenShading(index)[0], Math.min(15, light + 2), 1]);
  if (side === undefined) return Array(4).fill(cells.evenShading(index));

  const inCell = rim === undefined && cells.holdsLight(index);
  const before = inCell ? index : index + sideStrides[side];
  const around = cells.lightsFaces(before)
    ? cells.cornerShadings(before, side)
    : Array(4).fill(cells.evenShading(index));
  return corners.map((corner) => {
    const shading = shadingBetween(around, side, corner);
    shading[2] *= sideShades[side];
    return shading;
  });
}

/** Plants bend from their roots; whatever else waves moves as a whole. */
function swayOf({ waving, form }: ItemDefinition): (corner: Vec3) => number {
  if (!waving) return () => 0;
  return form === "plant" ? ([, y]) => (y + 0.5) * 0.08 : () => 0.03;
}

/** Turns blocks into vertices. */
export class Mesher {
  private readonly looks: NodeLook[] = [];

  constructor(
    private readonly kinds: Kinds,
    private readonly slots: TileSlots,
  ) {}

  /** The block's first cell is drawn at `origin`. */
  mesh(neighbourhood: Neighbourhood, origin: Vec3): BlockMesh {
    const cells = new Cells(neighbourhood, (id) => this.lookOf(id));
    const lists = { solid: new VertexList(), blended: new VertexList() };
    for (let y = 0; y < blockEdge; y++)
      for (let z = 0; z < blockEdge; z++)
        for (let x = 0; x < blockEdge; x++) {
          const index = indexOf(x, y, z);
          if (neighbourhood.kinds[index] === airId) continue;
          if (sideStrides.every((step) => cells.look(index + step).hides) && cells.look(index).hides)
            continue;
          this.addNode(cells, index, add(origin, [x, y, z]), lists);
        }
    return { solid: lists.solid.finish(), blended: lists.blended.finish() };
  }

  private lookOf(id: number): NodeLook {
    return (this.looks[id] ??= new NodeLook(this.kinds.node(id), this.slots.get(id) ?? []));
  }

  private addNode(cells: Cells, index: number, cell: Vec3, lists: Record<Pass, VertexList>): void {
    const look = cells.look(index);
    const { form, opacity, scale } = look.kind;
    const sway = swayOf(look.kind);
    const faces = look.liquid
      ? liquidFaces(cells, index)
      : look.faces(cells.param2(index), linksOf(cells, index));

    for (const face of faces) {
      if (isHidden(cells, index, face)) continue;
      const slot = look.slot(face.tile);
      const pass = look.liquid || opacity < 255 || slot.cover === "blended" ? "blended" : "solid";
      const drawn = form === "leaves" && scale > 1 ? ruffled(face, cell) : face;
      lists[pass].add(drawn, cell, { slot, opacity, sway, shadings: shadingsOf(cells, index, face) });
    }
  }
}
