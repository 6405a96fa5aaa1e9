import {
  blockEdge,
  ignoreId,
  indexInBlock,
  type BlockData,
  type Hover,
  type ItemDefinition,
} from "../protocol";
import { add, cellOf, cellsBetween, scaled, sideDirections, type Vec3 } from "./geometry";
import type { Kinds } from "./kinds";

export interface NodeHover {
  text: string;
  hasScreen: boolean;
}

export interface Block {
  pos: Vec3;
  kinds: Uint16Array;
  param2: Uint8Array;
  light: Uint8Array;
  hovers: Map<number, NodeHover>;
}

export interface Node {
  kind: ItemDefinition;
  param2: number;
}

/** Sunlight at noon and light from nodes, each from 0 to 15. */
export type Light = [sun: number, lamps: number];

export const blockOf = (cell: Vec3) => cell.map((value) => value >> 4) as Vec3;

/** One number for each block of the world. */
export const blockKey = ([x, y, z]: Vec3) => ((y + 4096) * 8192 + z + 4096) * 8192 + x + 4096;

/** The blocks that the server has sent. */
export class World {
  private readonly blocks = new Map<number, Block>();

  /** Told of each block whose look may have changed, or that is gone. */
  onChange: (block: Vec3) => void = () => {};

  constructor(readonly kinds: Kinds) {}

  block(pos: Vec3): Block | undefined {
    return this.blocks.get(blockKey(pos));
  }

  node(cell: Vec3): Node {
    const block = this.block(blockOf(cell));
    const index = indexInBlock(...cell);
    return { kind: this.kinds.node(block?.kinds[index] ?? ignoreId), param2: block?.param2[index] ?? 0 };
  }

  kindAt(point: Vec3): ItemDefinition {
    return this.node(cellOf(point)).kind;
  }

  hover(cell: Vec3): NodeHover | undefined {
    return this.block(blockOf(cell))?.hovers.get(indexInBlock(...cell));
  }

  /** Inside a node that holds no light, this is the brightest light around it. */
  lightAt(point: Vec3): Light {
    const cell = cellOf(point);
    const cells = this.node(cell).kind.light_passes ? [cell] : sideDirections.map((side) => add(cell, side));
    const packed = cells.map((at) => this.block(blockOf(at))?.light[indexInBlock(...at)] ?? 0);
    return [Math.max(...packed) >> 4, Math.max(...packed.map((light) => light & 15))];
  }

  receive({ pos, cells, light }: BlockData): void {
    const known = this.block(pos);
    if (cells) this.blocks.set(blockKey(pos), { pos, ...cells, light, hovers: new Map() });
    else if (known) known.light = light;
    const first = scaled(pos, blockEdge);
    this.changed(first, add(first, [15, 15, 15]));
  }

  forget(pos: Vec3): void {
    if (this.blocks.delete(blockKey(pos))) this.onChange(pos);
  }

  setNode(cell: Vec3, id: number, param2: number): void {
    const block = this.block(blockOf(cell));
    const index = indexInBlock(...cell);
    if (!block || (block.kinds[index] === id && block.param2[index] === param2)) return;
    block.kinds[index] = id;
    block.param2[index] = param2;
    this.changed(cell, cell);
  }

  /** Shows a change before the server has answered, with a guess at the light. */
  predict(cell: Vec3, id: number): void {
    const [sun, lamps] = this.lightAt(cell);
    const block = this.block(blockOf(cell));
    if (block) block.light[indexInBlock(...cell)] = (sun << 4) | lamps;
    this.setNode(cell, id, 0);
  }

  setHovers(pos: Vec3, nodes: Hover[]): void {
    const block = this.block(pos);
    if (block) block.hovers = new Map(nodes.map(([index, text, hasScreen]) => [index, { text, hasScreen }]));
  }

  /** A cell bears on the faces and the shading of the 26 around it. */
  private changed(low: Vec3, high: Vec3): void {
    for (const pos of cellsBetween(blockOf(add(low, [-1, -1, -1])), blockOf(add(high, [1, 1, 1]))))
      if (this.block(pos)) this.onChange(pos);
  }
}
