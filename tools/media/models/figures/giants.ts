import { palette } from "../../palette";
import type { Figure } from "../figure";
import { hold, type Move, pulse, stride, swing } from "../motion";
import {
  blots,
  dark,
  flecks,
  hoops,
  light,
  lower,
  mark,
  on,
  type Paint,
  ribs,
  scales,
  shade,
  upper,
  where,
} from "../paint";
import { biped, run, smash, stand, walk } from "../plans/biped";

const { bark, bone, coal, cyan, darkGrey, gold, grey, jungle, leaf, orange, red, redstone, sand, violet } =
  palette;

const writhe: Move = [
  stride("serpent", [8, 0, 8]),
  stride("coil", [10, 0, -10], 0.2),
  stride("hood", [0, 20], 0.3),
];

/** A sandstone colossus with a serpent growing from each shoulder. */
const dahaka: Figure = {
  name: "dahaka",
  folder: "drosk/dahaka",
  texelsPerNode: 11,
  visualSize: 4,
  floor: -0.3,
  boxes: [
    ...biped({ chest: [13, 13, 9], hips: [11, 6, 7], head: [7, 9, 7], arm: [4, 17], leg: [4, 20], stoop: 8 }),
    ["brow", "head", "around", [8, 2, 8], [0, 3, 0.3]],
    ["beard", "head", "down", [3, 5, 2], [0, 0.8, 3.9], [-12]],
    ["fist", "forearm", "down", [5, 4, 5], [0, 1, 0]],
    ["loincloth", "hips", "down", [5, 9, 8], [0, 4, 0]],
    ["serpent", "chest", "up", [2, 8, 2], [5.5, -1, -1], [-22, 0, -20]],
    ["coil", "serpent", "up", [2, 7, 2], [0, -0.5, 0], [28, 0, 22]],
    ["hood", "coil", "around", [4, 3, 6], [0, 3.5, 1.5]],
  ],
  ranges: [
    [0, 60, [...walk, ...writhe], 2],
    [61, 90, [...smash, pulse("serpent", [60], 0.4, 1), pulse("hood", [-50], 0.4, 1)]],
    [91, 120, [...stand, ...writhe]],
  ],
  skins: {
    dahaka: {
      "*": [sand, shade(-0.8), blots(3, 0.35, light(redstone)), hoops(5, shade(-0.6))],
      head: [dark(sand), mark("front", 3, "kkk.kkk kck.kck ...+... ..---.. .kikik.")],
      chest: [
        upper(3, [gold, ribs(2, cyan)]),
        mark("front", 4, "...k... ..kck.. .kcwck. ..kck.. ...k... ..k.... ..kk... ...k..."),
      ],
      "brow beard": [gold, hoops(2, cyan)],
      forearm: lower(4, gold),
      "fist foot": redstone,
      hips: upper(3, gold),
      loincloth: [dark(red), lower(1, gold)],
      "serpent coil hood": [light(jungle), scales(shade(-1))],
      "serpent coil": on("front", [light(sand), hoops(2, shade(-1))]),
      hood: [mark("side", 0, "...yk. ...... ..dddw"), mark("front", 0, "y..y .... wddw")],
    },
  },
};

export const pumpkinRind: Paint = [
  orange,
  where(({ column }) => column % 3 === 0, shade(-1)),
  lower(1, shade(-0.5)),
];

const billow = (lift: number): Move => [hold("cape", [lift]), swing("cape", [lift / 3], 0.2, 2)];

const pumpking: Figure = {
  name: "pumpking",
  folder: "drosk/pumpking",
  texelsPerNode: 11,
  visualSize: 4,
  floor: 0,
  boxes: [
    ...biped({
      chest: [9, 14, 5],
      hips: [7, 4, 4],
      head: [13, 11, 12],
      arm: [2, 20],
      leg: [2, 24],
      stoop: 6,
    }),
    ["cheeks", "head", "around", [15, 8, 10]],
    ["crown", "head", "up", [9, 5, 9], [0, -0.3, 0], [-5, 0, 6]],
    ["stalk", "head", "up", [2, 4, 2]],
    ["mantle", "chest", "up", [15, 3, 7], [0, -2.7, 0]],
    ["cape", "mantle", "down", [13, 28, 1], [0, 1, -3.2], [2]],
    ["claws", "forearm", "down", [3, 5, 3], [0, 0.5, 0]],
  ],
  ranges: [
    [0, 50, [...run, ...billow(24)], 3],
    [61, 110, [...walk, ...billow(14)], 2],
    [150, 165, smash],
    [165, 210, [...stand, ...billow(3)]],
  ],
  skins: {
    pumpking: {
      "*": [bark, flecks(0.2, shade(-1)), where(({ column, row }) => (column + row) % 5 === 0, light(leaf))],
      "head cheeks": pumpkinRind,
      head: mark(
        "front",
        2,
        "kk.......kk kykk...kkyk .kyyk.kyyk. ..kk...kk.. k....k....k kk.k...k.kk .kkkkkkkkk. ..kk.k.kk..",
      ),
      crown: [
        light(gold),
        ...(["front", "back", "side"] as const).map((face) =>
          mark(face, 0, ".___.___. .._..._.. ......... .b..r..b."),
        ),
        on("top", null),
      ],
      stalk: leaf,
      chest: mark("front", 4, "---.--- ..ooo.. --oyo-- ..ooo.. ---.--- ....... .--.--."),
      mantle: [light(bone), flecks(0.12, coal)],
      cape: [dark(violet), ribs(3, shade(-0.6)), lower(3, gold), lower(2, ribs(2, null))],
      claws: [leaf, lower(3, ribs(2, null))],
    },
  },
};

const howl: Move = [
  pulse("chest", [-30]),
  hold("head", [-30]),
  pulse("head", [-10]),
  hold("jaw", [18]),
  swing("jaw", [5], 0, 3),
  pulse("shoulder", [35, 0, 25]),
];

const werewolf: Figure = {
  name: "werewolf",
  folder: "drosk/werewolf",
  texelsPerNode: 13,
  visualSize: 4,
  floor: -0.01,
  boxes: [
    ...biped({
      chest: [13, 14, 9],
      hips: [10, 6, 7],
      head: [9, 8, 8],
      arm: [4, 16],
      leg: [4, 18],
      stoop: 22,
    }),
    ["muzzle", "head", "forward", [5, 3, 5], [0, -1, 0]],
    ["jaw", "head", "forward", [4, 2, 5], [0, -3.3, -0.6], [8]],
    ["ear", "head", "up", [3, 5, 1], [3, -0.5, -2], [-8, 0, -12]],
    ["mane", "chest", "back", [9, 11, 3], [0, 3, 1], [8]],
    ["claws", "forearm", "down", [3, 3, 3]],
    ["tail", "hips", "down", [3, 12, 3], [0, 4, -3], [45]],
  ],
  ranges: [
    [0, 40, [...stand, swing("jaw", [6], 0, 2)]],
    [40, 70, howl],
    [70, 130, walk, 3],
    [140, 170, run, 2],
    [170, 193, smash],
  ],
  skins: {
    werewolf: {
      "*": [darkGrey, flecks(0.25, shade(-0.9))],
      chest: mark(
        "front",
        2,
        "######### ######### .###-###. .#--#--#. ..#####.. ..##-##.. ...###... ...###... ....#....",
        grey,
      ),
      "mane tail": [coal, flecks(0.3, shade(1.5))],
      head: mark("front", 1, "kk.....kk .ykk.kky. .yyr.ryy."),
      muzzle: [grey, mark("front", 0, ".kkk. ..k.. w.w.w"), mark("side", 2, "dwdww")],
      jaw: [grey, on("top", red), mark("front", 0, "wddw")],
      ear: mark("front", 0, "_._ ... .d. .d."),
      "hips thigh": [light(palette.brown), flecks(0.1, shade(-1.5))],
      thigh: lower(2, ribs(2, darkGrey)),
      claws: [light(bone), ribs(2, null), on("bottom", null)],
      foot: mark("front", 1, "i.ii"),
    },
  },
};

export const giants = [dahaka, pumpking, werewolf];
