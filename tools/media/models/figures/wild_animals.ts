import { palette } from "../../palette";
import type { Figure } from "../figure";
import { hold, still, swing } from "../motion";
import { blots, dark, flecks, light, lower, mark, on, shade, upper, where } from "../paint";
import { gallop, graze, maul, quadruped, stand, walk } from "../plans/quadruped";
import { animal, hooves } from "./farm_animals";

const { bark, bone, brown, coal, copper, darkGrey, grey, ochre, pink, redwood, straw, white, wood } = palette;

const rat: Figure = {
  ...animal,
  name: "mobs_rat",
  texelsPerNode: 44,
  boxes: [
    ["body", null, "around", [6, 5, 9]],
    ["haunch", "body", "out", [1, 4, 4], [0, -0.8, -2]],
    ["hindfoot", "haunch", "down", [2, 1, 4], [0, 0, 0.5]],
    ["forefoot", "body", "down", [1, 1, 2], [2, -0.3, 3.5]],
    ["head", "body", "forward", [5, 4, 4], [0, 0.3, -0.5], [8]],
    ["muzzle", "head", "forward", [3, 2, 3], [0, -0.8, 0]],
    ["ear", "head", "up", [3, 3, 1], [1.8, -0.8, -1], [0, 0, -20]],
    ["tail", "body", "back", [1, 1, 5], [0, -1, 0.3], [-10, 15]],
    ["tailtip", "tail", "back", [1, 1, 5], [0, 0, 0.3], [25, -50]],
  ],
  ranges: still,
  skins: {
    mobs_rat: {
      "*": [dark(grey), flecks(0.2, shade(-0.7))],
      body: lower(1, light(grey)),
      "hindfoot forefoot tail tailtip": pink,
      head: [mark("front", 0, "..... k...k"), mark("side", 1, "...k")],
      muzzle: mark("front", 0, ".p. +++"),
      ear: mark("front", 1, "ppp .p."),
    },
  },
};

const deer: Figure = {
  ...animal,
  name: "mobs_deer2",
  texelsPerNode: 23,
  boxes: [
    ...quadruped({
      body: [7, 7, 14],
      leg: [2, 11],
      neck: [[3, 8, 4], 25],
      head: [[5, 4, 5], 8],
      muzzle: [3, 2, 3],
      ear: [[2, 4, 1], 65],
      tail: [[2, 4, 1], 140],
    }),
    ["antler", "head", "up", [1, 7, 1], [1.2, -0.3, 0], [-20, 0, -25]],
    ["lowtine", "antler", "forward", [1, 1, 3], [0, -1.5, -0.4], [-20]],
    ["hightine", "antler", "up", [1, 4, 1], [0, -3, 0], [20, 0, 45]],
  ],
  ranges: [
    [25, 75, graze],
    [75, 100, walk, 2],
  ],
  skins: {
    mobs_deer: {
      "*": [ochre, shade(-1.2)],
      body: [upper(3, flecks(0.13, light(bone))), lower(2, shade(0.8)), mark("back", 1, "iii iii iii .i.")],
      neck: on("front", bone),
      head: [mark("side", 1, "...kk"), mark("front", 1, "k...k")],
      muzzle: [lower(1, bone), mark("front", 0, "kkk")],
      ear: mark("front", 1, "pi pi"),
      tail: white,
      "antler lowtine hightine": bone,
      ...hooves,
    },
  },
};

const wolf: Figure = {
  ...animal,
  name: "mobs_wolf",
  boxes: [
    ...quadruped({
      body: [6, 6, 14],
      leg: [2, 8],
      neck: [[5, 7, 5], 55],
      head: [[7, 6, 5], 0],
      muzzle: [3, 2, 4],
      ear: [[2, 4, 1], 8],
      tail: [[3, 9, 3], 48],
    }),
    ["jaw", "head", "forward", [2, 1, 5], [0, -3.2, -1.4]],
    ["ruff", "body", "around", [8, 8, 6], [0, 0.2, 4.3]],
  ],
  ranges: [
    [10, 20, [swing("neck", [2]), hold("jaw", [10]), swing("jaw", [7]), swing("tail", [0, 14])]],
    [75, 100, walk, 3],
    [100, 130, gallop, 4],
    [135, 155, maul],
  ],
  skins: {
    mobs_wolf: {
      "*": [grey, flecks(0.2, shade(-0.8))],
      "body ruff": [upper(2, [darkGrey, flecks(0.3, shade(1))]), lower(2, shade(1))],
      "foreshin hindshin tail": lower(2, white),
      head: [lower(2, white), mark("front", 1, "--...-- .yk.ky.")],
      muzzle: [lower(1, white), mark("front", 0, "kkk")],
      jaw: [white, on("top", pink)],
      ear: [darkGrey, mark("front", 1, "p. p.")],
    },
  },
};

const warthog: Figure = {
  ...animal,
  name: "mobs_pumba",
  boxes: [
    ...quadruped({
      body: [10, 10, 15],
      leg: [2, 6],
      neck: [[6, 6, 6], 70],
      head: [[8, 7, 6], 15],
      muzzle: [5, 4, 4],
      ear: [[2, 4, 1], 40],
      tail: [[1, 6, 1], 155],
    }),
    ["tusk", "muzzle", "out", [2, 1, 1], [0, -1, 0.5]],
    ["tusktip", "tusk", "up", [1, 4, 1], [0.7, -0.8, 0], [-10, 0, -12]],
    ["bristles", "body", "up", [1, 3, 12], [0, -0.6, 2], [-6]],
  ],
  ranges: [
    [25, 55, stand],
    [70, 100, walk, 4],
  ],
  skins: {
    mobs_pumba: {
      "*": [light(bark), blots(2, 0.35, shade(-1))],
      body: [upper(2, shade(-1)), lower(1, shade(0.8))],
      head: [light(bark), mark("front", 0, ".--..--. .wk..kw.")],
      muzzle: [light(bark), on("front", dark(pink)), mark("front", 1, "k.k k.k")],
      "tusk tusktip": light(bone),
      bristles: [coal, mark("side", 0, "_._._._._._.")],
      tail: lower(2, coal),
      ...hooves,
    },
  },
};

/** Plates of three by three texels, laid like bricks. */
const giraffePlates = where(
  ({ column, row }) => row % 3 !== 2 && (column + 2 * Math.floor(row / 3)) % 4 !== 3,
  [dark(copper), flecks(0.15, straw)],
);

const giraffe: Figure = {
  ...animal,
  name: "mobs_jeraf",
  texelsPerNode: 24,
  boxes: [
    ...quadruped({
      body: [8, 8, 14],
      leg: [2, 15],
      neck: [[3, 21, 4], 14],
      head: [[5, 4, 5], 10],
      muzzle: [3, 3, 3],
      ear: [[2, 3, 1], 75],
      tail: [[1, 10, 1], 14],
    }),
    ["mane", "neck", "back", [1, 17, 1], [0, 1, 0]],
    ["knob", "head", "up", [1, 3, 1], [1, 0, -0.5], [-12]],
  ],
  ranges: [
    [0, 30, stand],
    [70, 100, walk, 2],
  ],
  skins: {
    mobs_jeraf: {
      "*": light(straw),
      "body neck foreleg hindleg": giraffePlates,
      head: [mark("side", 1, "...kw"), mark("front", 0, "k...k")],
      muzzle: [ochre, mark("front", 0, "n.n")],
      mane: redwood,
      knob: upper(1, brown),
      tail: lower(3, coal),
      ...hooves,
    },
  },
};

const bear: Figure = {
  ...animal,
  name: "mobs_medved",
  boxes: [
    ...quadruped({
      body: [13, 12, 18],
      leg: [4, 7],
      neck: [[7, 7, 8], 65],
      head: [[9, 8, 7], 5],
      muzzle: [5, 3, 3],
      ear: [[3, 3, 1], 15],
      tail: [[3, 3, 2], 30],
    }),
    ["jaw", "head", "forward", [4, 1, 4], [0, -4.2, -1.4]],
    ["hump", "body", "up", [9, 2, 8], [0, -0.5, 3.5]],
  ],
  ranges: [
    [0, 30, stand],
    [35, 65, walk, 2],
    [70, 100, maul],
    [105, 135, gallop, 3],
  ],
  skins: {
    mobs_medved: {
      "*": [brown, flecks(0.25, shade(-0.7))],
      hump: shade(0.6),
      head: [light(brown), mark("front", 2, "--...-- wk...kw")],
      "muzzle jaw": light(wood),
      muzzle: [mark("front", 0, "kkk .k."), mark("top", 2, "kkk")],
      jaw: on("top", pink),
      ear: mark("front", 1, "#", wood),
      "foreshin hindshin": [shade(-0.8), mark("front", 2, "i.ii")],
    },
  },
};

export const wildAnimals = [rat, deer, wolf, warthog, giraffe, bear];
