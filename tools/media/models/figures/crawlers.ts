import { palette, type Ramp } from "../../palette";
import type { Box, Figure } from "../figure";
import { bob, hold, type Move, onSide, pulse, stride, swing } from "../motion";
import { blots, dark, flecks, hoops, light, lower, mark, on, ribs, shade, type Skin, upper } from "../paint";
import { crawlerLegs, scuttle, shins } from "../plans/crawler";
import { pumpkinRind } from "./giants";

const {
  bark,
  bone,
  cyan,
  diamond,
  flame,
  flesh,
  green,
  leaf,
  magenta,
  ochre,
  pink,
  sand,
  steel,
  violet,
  white,
  yellow,
} = palette;

function mantisSkin(shell: Ramp, wings: Ramp, eyes: Ramp): Skin {
  return {
    "*": shell,
    abdomen: [ribs(2, shade(-0.8)), lower(2, shade(1))],
    wings: [wings, flecks(0.2, shade(1)), mark("top", 0, "- ".repeat(15))],
    thorax: on("front", [shade(1), hoops(3, shade(-1))]),
    eye: [light(eyes), mark("front", 1, "kk. kk.")],
    mouth: mark("front", 1, "k.k"),
    [`feeler ${shins}`]: shade(-1),
    "forearm scythe": on("back", hoops(2, light(bone))),
    scythe: [wings, lower(3, light(bone))],
  };
}

const sway: Move = [
  swing("thorax", [3, 0, 3]),
  swing("head", [0, 14, 10], 0.2),
  stride("feeler", [14]),
  swing("arm", [6]),
];

const slash = (from: number, to: number): Move => [
  pulse("arm", [-85], from, to),
  pulse("forearm", [75], from, to),
  pulse("scythe", [-80], from, to),
];

const mantis: Figure = {
  name: "mantis",
  folder: "drosk/mantis",
  texelsPerNode: 16,
  visualSize: 4,
  floor: 0,
  boxes: [
    ["body", null, "around", [5, 5, 7]],
    ["abdomen", "body", "back", [7, 6, 13], [0, 0, 1], [-14]],
    ["wings", "abdomen", "up", [8, 1, 15], [0, 0, -1], [5]],
    ["thorax", "body", "up", [4, 17, 4], [0, -2, 2], [12]],
    ["head", "thorax", "up", [7, 4, 4], [0, 0, 1], [-6]],
    ["mouth", "head", "down", [3, 3, 3], [0, 0.5, 0.8]],
    ["eye", "head", "out", [3, 4, 4], [-1.5, 1, 0.5], [0, 0, 12]],
    ["feeler", "head", "up", [1, 6, 1], [1, -0.5, 1], [25, 0, -18]],
    ["arm", "thorax", "down", [2, 7, 2], [3, 13, 0.5], [-30, 0, 12]],
    ["forearm", "arm", "down", [2, 9, 3], [0, 0.5, 0], [-115]],
    ["scythe", "forearm", "down", [1, 9, 2], [0, 0.5, 0], [120]],
    ...crawlerLegs("body", {
      pairs: [
        [[-0.5, 0, 2], -35],
        [[-0.5, 0, -2], 40],
      ],
      thickness: 1,
      thigh: [7, 22],
      shin: 17,
    }),
  ],
  // The first mantis strikes with both claws at once, the second with one after the other.
  ranges: [
    [0, 20, sway],
    [20, 60, [...scuttle, ...sway], 3],
    [
      60,
      80,
      [...scuttle, hold("thorax", [18]), hold("head", [-18]), hold("arm", [-35]), hold("wings", [14])],
      2,
    ],
    [80, 90, [...slash(0, 1), pulse("thorax", [22])]],
    [90, 103, [...onSide(1, slash(0, 0.6)), ...onSide(-1, slash(0.4, 1)), swing("thorax", [0, -18])]],
  ],
  skins: { mantis: mantisSkin(green, leaf, yellow) },
  borrowedSkins: { "drosk/mantis2": { mantis2: mantisSkin(pink, magenta, green) } },
};

const wormRings: Box[] = [
  ["ring0", "mound", "up", [10, 9, 10], [0, -2, -1], [-14]],
  ["ring1", "ring0", "up", [9, 9, 9], [0, -1.5, 0], [4]],
  ["ring2", "ring1", "up", [10, 9, 10], [0, -2, 0], [20]],
  ["ring3", "ring2", "up", [9, 8, 9], [0, -2.5, 0], [30]],
];

const undulate = (degrees: number): Move =>
  wormRings.map(([ring], index) => swing(ring, [degrees, 0, degrees / 2], index * 0.22));

const gape = (degrees: number): Move => [
  pulse("cheek", [0, 0, -degrees]),
  pulse("lip", [-degrees]),
  pulse("chin", [degrees]),
];

/** Rears out of a heap of sand that travels with it. */
const sandworm: Figure = {
  name: "sandworm",
  folder: "drosk/sandworm",
  texelsPerNode: 17,
  visualSize: 10,
  floor: -0.2,
  boxes: [
    ["mound", null, "around", [19, 2, 19]],
    ["heap", "mound", "up", [15, 2, 15]],
    ...wormRings,
    ["head", "ring3", "up", [11, 7, 11], [0, -2.5, 0], [35]],
    ["cheek", "head", "up", [1, 5, 5], [5, -0.5, 0], [0, 0, -10]],
    ["lip", "head", "up", [5, 5, 1], [0, -0.5, -5], [-10]],
    ["chin", "head", "up", [5, 5, 1], [0, -0.5, 5], [10]],
  ],
  ranges: [
    [0, 30, [...undulate(3), ...gape(15)]],
    [30, 70, [...undulate(9), swing("heap", [0, 8])], 2],
    [
      70,
      90,
      [
        pulse("ring0", [-12], 0, 0.45),
        pulse("ring0", [35], 0.3, 1),
        pulse("head", [-25], 0.3, 1),
        ...gape(50),
      ],
    ],
  ],
  skins: {
    sandworm: {
      "*": [
        dark(ochre),
        on("front", light(palette.skin)),
        hoops(3, shade(-1)),
        on("back", flecks(0.15, bark)),
      ],
      "mound heap": [sand, flecks(0.25, shade(-0.8))],
      head: [
        upper(2, flesh),
        mark(
          "top",
          1,
          "..w.w.w.. .wdddddw. wddwdwddw .dwkkkwd. wddkkkddw .dwkkkwd. wddwdwddw .wdddddw. ..w.w.w..",
        ),
      ],
      "cheek lip chin": [light(bone), lower(2, flesh), on("top", null)],
      cheek: mark("side", 0, "__.__ _..._ _..._"),
      "lip chin": [mark("front", 0, "__.__ _..._ _..._"), mark("back", 0, "__.__ _..._ _..._")],
    },
  },
};

const throb: Move = [swing("sheath", [3, 0, 3]), swing("capsid", [0, 15], 0.2)];

const bacteriofage: Figure = {
  name: "bacteriofage",
  folder: "drosk/bacteriofage",
  texelsPerNode: 14,
  visualSize: 4,
  floor: -0.01,
  boxes: [
    ["plate", null, "around", [7, 2, 7]],
    ["needle", "plate", "down", [1, 6, 1]],
    ["sheath", "plate", "up", [4, 16, 4]],
    ["collar", "sheath", "up", [8, 1, 8], [0, -2, 0], [0, 45]],
    ["capsid", "sheath", "up", [9, 19, 9]],
    ["facets", "capsid", "around", [12, 15, 12]],
    ["girdle", "capsid", "around", [15, 9, 15]],
    ...crawlerLegs("plate", {
      pairs: [
        [[-1.5, 0, 2.5], -58],
        [[-0.5, 0, 0], 0],
        [[-1.5, 0, -2.5], 58],
      ],
      thickness: 1,
      thigh: [9, 48],
      shin: 20,
    }),
  ],
  ranges: [
    [0, 60, throb],
    [
      60,
      100,
      [
        pulse("plate", [-22], 0, 0.6),
        pulse("needle", [-55]),
        pulse("thigh0", [0, 0, 35], 0, 0.7),
        pulse("sheath", [40], 0.35, 1),
      ],
      2,
    ],
    [101, 140, [...scuttle, ...throb], 3],
    [140, 160, [...scuttle, hold("sheath", [14]), bob(1.5, 2)], 2],
  ],
  skins: {
    bacteriofage: {
      "*": light(violet),
      sheath: [light(steel), hoops(2, violet)],
      "capsid facets girdle": [cyan, blots(2, 0.3, shade(1)), upper(1, light(diamond)), lower(1, shade(-1))],
      girdle: [
        mark("front", 1, "..kkkkk.. .kwwwwwk. kwwrrrwwk kwwrkrwwk kwwrrrwwk .kwwwwwk. ..kkkkk.."),
        ...(["side", "back"] as const).map((face) =>
          mark(face, 2, "pp...ww...pp. ..p.w..w.p..p ...p....p.... ..w.p..p.w..w ww...pp...ww."),
        ),
      ],
      [`needle ${shins}`]: lower(3, light(white)),
    },
  },
};

/** A pumpkin on the run, with a lit fuse for a stalk. */
const pumpboom: Figure = {
  name: "pumpboom",
  folder: "drosk/pumpboom",
  texelsPerNode: 17,
  visualSize: 4,
  floor: -0.3,
  boxes: [
    ["body", null, "around", [16, 13, 19]],
    ["cheeks", "body", "around", [22, 9, 15]],
    ["flanks", "body", "around", [19, 11, 17]],
    ["cap", "body", "up", [6, 1, 6]],
    ["fuse", "cap", "up", [1, 3, 1], [0, -0.5, 0], [-25]],
    ["spark", "fuse", "up", [2, 2, 2], [0, -0.5, 0], [0, 45]],
    ["leg", "body", "down", [2, 5, 2], [4, 0.5, 2]],
    ["foot", "leg", "down", [4, 1, 6], [0, 0.3, 1]],
  ],
  ranges: [
    [0, 30, [swing("body", [0, 8, 2]), swing("fuse", [0, 0, 15], 0, 2), swing("spark", [0, 60], 0, 3)]],
    [81, 97, [stride("leg", [45]), swing("body", [0, 0, 7]), swing("fuse", [20], 0, 2), bob(2, 2)]],
    [100, 120, [swing("body", [0, 5, 9], 0, 4), swing("fuse", [0, 0, 30], 0, 4), bob(3, 2)]],
  ],
  skins: {
    pumpboom: {
      "*": leaf,
      "body cheeks flanks": pumpkinRind,
      body: mark(
        "front",
        2,
        "..ddd....ddd.. .dyyyd..dyyyd. .dykyd..dykyd. .dyyyd..dyyyd. ..ddd....ddd.. d............d dd.dd.dd.dd.dd .dyyyyyyyyyyd. ..dd.dddd.dd..",
      ),
      fuse: [bone, hoops(2, bark)],
      spark: [flame, shade(2), flecks(0.4, flame)],
    },
  },
};

export const crawlers = [mantis, sandworm, bacteriofage, pumpboom];
