import { palette } from "../../palette";
import type { Box, Figure } from "../figure";
import { faster, hold, type Move, pulse, swing } from "../motion";
import { dark, flecks, hoops, light, lower, mark, on, type Paint, ribs, scales, shade } from "../paint";
import { flap, snap } from "../plans/bird";
import { gallop, maul, quadruped, stand, walk } from "../plans/quadruped";

const { bone, brick, coal, flesh, leaf, ochre, orange, red, redwood, sand, skin, straw } = palette;

const scaly = (colour: Paint): Paint => [colour, scales(shade(-0.8))];

/** Cuts the top of a sheet into teeth. */
const sawEdge = mark("side", 0, "_.__.__.__.__.__._");

const sweep: Move = [swing("tail", [0, 14]), swing("tailtip", [0, 22], 0.2)];

const crocodile: Figure = {
  name: "crocodile",
  folder: "drosk/crocodile",
  texelsPerNode: 14,
  visualSize: 4,
  floor: -0.3,
  boxes: [
    ...quadruped({
      body: [13, 9, 16],
      leg: [4, 5],
      neck: [[8, 10, 7], 25],
      head: [[9, 6, 7], -4],
      muzzle: [7, 3, 10],
    }),
    ["jaw", "head", "forward", [7, 2, 12], [0, -3.8, -2.5], [8]],
    ["eye", "head", "up", [3, 3, 3], [2.8, -1, 1.5]],
    ["nostril", "muzzle", "up", [2, 1, 2], [1.5, 0, 3.5]],
    ["forefoot", "foreshin", "down", [5, 1, 6], [0.5, 0.5, 1]],
    ["hindfoot", "hindshin", "down", [5, 1, 6], [0.5, 0.5, 1]],
    ["ridge", "body", "up", [0, 2, 12], [3, 0, -2]],
    ["tail", "body", "back", [8, 6, 9], [0, 0, 1.5], [-12]],
    ["tailtip", "tail", "back", [4, 4, 9], [0, -0.5, 1], [4]],
    ["crest", "tail", "up", [0, 2, 9], [2, 0, 0]],
    ["fin", "tailtip", "up", [0, 2, 9]],
  ],
  ranges: [
    [0, 80, [...sweep, swing("neck", [2]), pulse("jaw", [18], 0.3, 0.9), pulse("head", [-10], 0.3, 0.9)]],
    [81, 170, [...walk, ...sweep, swing("body", [0, -4])], 4],
    [205, 220, [pulse("head", [-35], 0, 0.8), pulse("jaw", [50], 0, 0.8), pulse("neck", [25], 0.3, 1)]],
  ],
  skins: {
    croco: {
      "*": scaly(leaf),
      "body tail tailtip": lower(1, dark(sand)),
      neck: on("front", [sand, hoops(2, shade(-1))]),
      muzzle: [mark("side", 2, "dwdwdwdwdw"), mark("front", 2, "wdwdwdw"), on("bottom", flesh)],
      jaw: [dark(sand), on("top", flesh), mark("side", 0, "..w.w.w.w.w.")],
      eye: [mark("front", 0, "--- yky yky"), mark("side", 0, "--- yky")],
      nostril: mark("front", 0, "k."),
      "forefoot hindfoot": [leaf, mark("front", 0, "i.i.i"), mark("top", 5, "i.i.i")],
      "ridge crest fin": [dark(leaf), sawEdge],
    },
  },
};

/** Skin stretched between fingers, scalloped along the trailing edge. */
const membrane = (colour: Paint, bones: Paint): Paint => [
  colour,
  on("top", ({ column, row, height }) => {
    if (row >= height - 2 || column % 5 === 4) return bones;
    return row < [1, 2, 2, 1][column % 5] ? null : [];
  }),
];

/** Cuts a wing's outer half to a point at its leading edge. */
const pointed = on("top", ({ column, row, width, height }) =>
  row / height < column / width - 0.15 ? null : [],
);

const dragonWingbeats = 100 / 30;

const dragon: Figure = {
  name: "dragon",
  folder: "drosk/dragon",
  texelsPerNode: 14,
  visualSize: 10,
  floor: -0.3,
  flies: true,
  boxes: [
    ...quadruped({
      body: [10, 9, 17],
      leg: [3, 5],
      neck: [[5, 13, 5], 50],
      head: [[7, 6, 7], 8],
      muzzle: [5, 3, 6],
    }),
    ["jaw", "head", "forward", [4, 1, 7], [0, -3.3, -1.5], [6]],
    ["horn", "head", "back", [1, 2, 7], [2.5, 2, 2], [32, -12]],
    ["wing", "body", "out", [10, 0, 15], [-0.5, 4, 0], [0, 0, 10]],
    ["wingtip", "wing", "out", [15, 0, 15]],
    ["wingarm", "wing", "around", [10, 2, 2], [0, 0, 7]],
    ["ridge", "body", "up", [0, 3, 15]],
    ["frill", "neck", "back", [0, 10, 2], [0, 1, 0]],
    ["tail", "body", "back", [5, 5, 10], [0, 1, 1], [-8]],
    ["tailtip", "tail", "back", [3, 3, 10], [0, 0, 1], [10]],
    ["barb", "tailtip", "back", [7, 0, 6], [0, 0, 1]],
  ],
  // The attack, 110 to 140, overlaps the flight, 120 to 210: one wingbeat of 30 frames runs through both,
  // and the bite lies in the ten frames that are the attack's alone.
  ranges: [
    [
      110,
      210,
      [
        ...faster(dragonWingbeats, flap),
        ...snap(0.1),
        ...["foreleg", "hindleg", "foreshin", "hindshin"].map((leg) => hold(leg, [35])),
      ],
    ],
  ],
  skins: {
    dragon: {
      "*": scaly(dark(red)),
      "tail tailtip": lower(1, straw),
      body: lower(3, [straw, ribs(2, shade(-1))]),
      neck: on("front", [straw, hoops(2, shade(-1))]),
      head: [mark("side", 0, "...kkk. ....yky"), mark("front", 0, "kk...kk yy...yy")],
      muzzle: [red, mark("front", 0, "k...k ..... w.w.w"), mark("side", 2, "dwdwdw")],
      jaw: [straw, on("top", flesh)],
      horn: bone,
      "wing wingtip": membrane(orange, dark(red)),
      wingtip: pointed,
      ridge: [coal, sawEdge, mark("side", 1, "_.._.._.._.._..")],
      frill: [coal, hoops(2, null)],
      barb: [coal, mark("top", 0, "___.___ __...__ _....._ ....... ._..._. __...__")],
      "foreshin hindshin": lower(1, bone),
    },
  },
};

const sting: Box[] = [
  ["tail", "body", "up", [4, 9, 4], [0, -3, -8], [-42]],
  ["tailbend", "tail", "up", [3, 9, 3], [0, -1, 0], [38]],
  ["tailtip", "tailbend", "up", [3, 8, 3], [0, -1, 0], [45]],
  ["bulb", "tailtip", "up", [5, 5, 5], [0, -1, 0], [45]],
  ["spine", "bulb", "up", [1, 5, 1], [0, -0.5, 0], [20]],
  ["spines", "bulb", "up", [1, 4, 1], [1.5, -1, 0], [0, 0, -35]],
];

const menace: Move = [swing("tailbend", [6]), swing("tailtip", [8], 0.15), swing("wing", [0, 0, 7])];

const manticore: Figure = {
  name: "manticore",
  folder: "drosk/manticore",
  texelsPerNode: 13,
  visualSize: 4,
  floor: -0.9,
  boxes: [
    ...quadruped({
      body: [11, 11, 19],
      leg: [4, 11],
      neck: [[7, 9, 7], 40],
      head: [[9, 9, 8], 0],
      muzzle: [5, 3, 2],
    }),
    ["jaw", "head", "forward", [4, 2, 3], [0, -5.2, -1.3]],
    ["mane", "head", "around", [15, 12, 6], [0, 0, -2]],
    ["ruff", "head", "around", [11, 17, 7], [0, -1, -2.2]],
    ["wing", "body", "out", [19, 0, 13], [-1, 5, -1], [-35, 25, 45]],
    ...sting,
  ],
  ranges: [
    [0, 40, [...stand, ...menace]],
    [40, 90, [...walk, ...menace], 3],
    [91, 108, [...gallop, ...menace, hold("tail", [-35])], 2],
    [
      110,
      143,
      [...maul, pulse("tail", [55], 0.3, 1), pulse("tailtip", [-25], 0.3, 1), pulse("wing", [0, 0, -35])],
    ],
  ],
  skins: {
    manticore: {
      "*": [ochre, flecks(0.15, shade(-0.7))],
      body: lower(2, shade(0.8)),
      "mane ruff neck": [brick, shade(-0.8), flecks(0.35, shade(-0.9))],
      head: [on("front", skin), mark("front", 1, "nn.....nn .nnn.nnn. .ygk.kgy. ....-.... .-..-..-.")],
      muzzle: [light(sand), mark("front", 0, ".nnn. ..n.. wdddw")],
      jaw: [light(sand), on("top", flesh), mark("front", 0, "wddw")],
      wing: [membrane(dark(flesh), redwood), pointed],
      "tail tailbend tailtip": [light(coal), hoops(3, dark(red))],
      bulb: red,
      "spine spines": light(bone),
      "foreshin hindshin": mark("front", 4, "i.ii"),
    },
  },
};

export const beasts = [crocodile, dragon, manticore];
