import {
  airId,
  defaultRange,
  handName,
  ignoreId,
  type ItemDefinition,
  type ToolCapabilities,
} from "../protocol";
import { fullCell } from "./geometry";

/** A plain solid cube without images, which is how a kind that nobody defined behaves. */
export const unknownKind: ItemDefinition = {
  name: "unknown",
  type: "node",
  id: -1,
  description: "",
  image: "",
  held_image: "",
  held_scale: [1, 1, 1],
  groups: {},
  stack_max: 99,
  points_at_liquids: false,
  form: "cube",
  tiles: [],
  scale: 1,
  waving: false,
  opacity: 255,
  tint: { alpha: 0, red: 0, green: 0, blue: 0 },
  boxes: [],
  mounted_selection: { ceiling: fullCell, floor: fullCell, wall: fullCell },
  orientation: "none",
  level: 0,
  light_passes: false,
  sunlight_passes: false,
  light: 0,
  walkable: true,
  climbable: false,
  pointable: true,
  diggable: true,
  replaceable: false,
  liquid: { kind: "none", source: "", flowing: "", viscosity: 0 },
  sounds: {},
  usable: false,
  right_clickable: false,
  places_itself: false,
};

const unseen: ItemDefinition = { ...unknownKind, form: "invisible", pointable: false, diggable: false };
const air = { ...unseen, name: "air", id: airId, walkable: false, replaceable: true, light_passes: true };
/** A cell that has not arrived. It stops bodies. */
const ignore = { ...unseen, name: "ignore", id: ignoreId };

export const isLiquid = (kind: ItemDefinition) => kind.liquid.kind !== "none";

/** What anything takes to dig a node, by its rating in `dig_immediate`. */
const immediateSeconds: Record<number, number> = { 2: 0.5, 3: 0 };

function quickestDig(tool: ToolCapabilities | undefined, groups: Record<string, number>): number {
  const times = Object.entries(tool?.digs ?? {})
    .filter(([group, ability]) => groups[group] && ability.max_level >= (groups.level ?? 0))
    .map(([group, ability]) => ability.seconds[groups[group]] ?? Infinity);
  return Math.min(immediateSeconds[groups.dig_immediate] ?? Infinity, ...times);
}

/** The definitions that the server sent. */
export class Kinds {
  private readonly nodes: ItemDefinition[] = [];
  private readonly names = new Map<string, ItemDefinition>();

  constructor(
    readonly all: ItemDefinition[],
    aliases: Record<string, string> = {},
  ) {
    for (const item of [...all, air, ignore]) {
      this.names.set(item.name, item);
      if (item.type === "node") this.nodes[item.id] = item;
    }
    for (const [alias, name] of Object.entries(aliases)) {
      const item = this.names.get(name);
      if (item && !this.names.has(alias)) this.names.set(alias, item);
    }
  }

  node(id: number): ItemDefinition {
    return this.nodes[id] ?? unknownKind;
  }

  named(name: string): ItemDefinition | undefined {
    return this.names.get(name);
  }

  range(wielded: ItemDefinition | undefined): number {
    return wielded?.range ?? this.named(handName)?.range ?? defaultRange;
  }

  /** Infinite for a node that neither this item nor the hand digs. */
  digSeconds(wielded: ItemDefinition | undefined, node: ItemDefinition): number {
    if (!node.diggable) return Infinity;
    const hand = this.named(handName)?.tool;
    const seconds = quickestDig(wielded?.tool ?? hand, node.groups);
    return seconds < Infinity ? seconds : quickestDig(hand, node.groups);
  }
}
