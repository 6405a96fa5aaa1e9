import { blockVolume, type ItemDefinition } from "../../client/src/protocol";
import { cellsBetween, type Vec3 } from "../../client/src/world/geometry";
import { Kinds, unknownKind } from "../../client/src/world/kinds";
import { World } from "../../client/src/world/world";

const open = { walkable: false, pointable: false, light_passes: true };
const liquid = (kind: "source" | "flowing", name: string, viscosity: number) => ({
  ...open,
  opacity: 160,
  liquid: { kind, source: name, flowing: `${name}_flow`, viscosity },
});

const nodes = {
  stone: { groups: { cracky: 3 } },
  glass: { form: "glass", light_passes: true },
  leaves: { form: "leaves", light_passes: true },
  slab: {
    form: "boxes",
    boxes: [[-0.5, -0.5, -0.5, 0.5, 0, 0.5]],
    orientation: "facing",
    light_passes: true,
  },
  bed: { form: "boxes", boxes: [[-0.5, -0.5, -0.5, 0.5, 0, 1.5]], light_passes: true },
  fence: { form: "fence", light_passes: true },
  ladder: { ...open, form: "flat", climbable: true },
  water: { ...liquid("source", "water", 1), form: "liquid_source" },
  water_flow: { ...liquid("flowing", "water", 1), form: "flowing_liquid" },
  web: { ...liquid("source", "web", 8), form: "plant" },
} satisfies Record<string, Partial<ItemDefinition>>;

export type Fill = [name: keyof typeof nodes, from: Vec3, to?: Vec3, param2?: number];

/** Sunlit air from -16 to 31 on every axis, with these fills. */
export function smallWorld(...fills: Fill[]): World {
  const items = Object.entries(nodes).map(([name, node], index) => ({
    ...unknownKind,
    ...node,
    name,
    id: index + 2,
  }));
  const world = new World(new Kinds(items));
  for (const pos of cellsBetween([-1, -1, -1], [1, 1, 1])) {
    const cells = { kinds: new Uint16Array(blockVolume), param2: new Uint8Array(blockVolume) };
    world.receive({ pos, cells, light: new Uint8Array(blockVolume).fill(0xf0) });
  }
  for (const [name, from, to = from, param2 = 0] of fills)
    for (const cell of cellsBetween(from, to)) world.setNode(cell, world.kinds.named(name)!.id, param2);
  return world;
}
