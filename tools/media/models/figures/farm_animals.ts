import { palette } from "../../palette";
import type { Box, Figure } from "../figure";
import { bob, hold, type Move, pulse, type Range, still, swing } from "../motion";
import {
  blots,
  dark,
  flecks,
  light,
  lower,
  mark,
  on,
  type Paint,
  ribs,
  shade,
  type Skin,
  upper,
} from "../paint";
import { gallop, graze, quadruped, stand, walk } from "../plans/quadruped";

const {
  black,
  blue,
  bone,
  brown,
  coal,
  darkGrey,
  gold,
  grey,
  ice,
  pink,
  red,
  redwood,
  straw,
  white,
  yellow,
} = palette;

/** What the animals of the open land have in common. */
export const animal = { folder: "morvash", floor: -0.01, texelsPerNode: 20 };

export const hooves: Skin = { "foreshin hindshin": lower(1, coal) };

const bareSheep = quadruped({
  body: [7, 7, 12],
  leg: [2, 7],
  neck: [[3, 7, 3], 48],
  head: [[5, 5, 5], 8],
  muzzle: [3, 2, 2],
  ear: [[1, 4, 2], 100],
  tail: [[2, 3, 2], 25],
});

const sheepSkin = (coat: Paint): Skin => ({
  "*": coat,
  "head muzzle ear foreshin hindshin": darkGrey,
  head: mark("front", 1, "wk.kw"),
  muzzle: mark("front", 0, ".p. ---"),
  ...hooves,
});

const sheepRanges: Range[] = [
  [0, 80, graze],
  [81, 100, walk, 2],
];

const sheep: Figure = {
  ...animal,
  name: "mobs_sheep",
  texelsPerNode: 18,
  boxes: [
    ...bareSheep,
    ["fleece", "body", "around", [11, 8, 14], [0, 0.3, 0]],
    ["ridge", "body", "around", [9, 10, 12], [0, 0.5, 0]],
    ["topknot", "head", "up", [6, 2, 4], [0, -0.8, -0.8]],
  ],
  ranges: sheepRanges,
  skins: { mobs_sheep: sheepSkin([light(white), blots(1.5, 0.35, shade(-1.2))]) },
};

const shornSheep: Figure = {
  ...sheep,
  name: "mobs_sheep_shaved",
  boxes: bareSheep,
  skins: { mobs_sheep_shaved: sheepSkin([pink, shade(1.4), blots(1.5, 0.3, white)]) },
};

const butt: Move = [pulse("neck", [35], 0, 0.7), pulse("head", [25], 0, 0.6), pulse("head", [-30], 0.5, 1)];

const cow: Figure = {
  ...animal,
  name: "mobs_cow",
  boxes: [
    ...quadruped({
      body: [12, 11, 18],
      leg: [3, 8],
      neck: [[5, 7, 6], 65],
      head: [[7, 7, 6], 10],
      muzzle: [6, 3, 3],
      tail: [[1, 9, 1], 12],
    }),
    ["ear", "head", "out", [3, 2, 1], [0, 1.5, -1], [0, 0, -12]],
    ["horn", "head", "up", [1, 4, 1], [2.5, -1, 0], [10, 0, -25]],
    ["udder", "body", "down", [4, 2, 4], [0, 0, -2.5]],
    ["bell", "neck", "forward", [2, 2, 3], [0, 0.5, 0], [25]],
  ],
  ranges: [
    [0, 30, stand],
    [35, 65, walk, 2],
    [70, 100, butt],
    [105, 135, gallop, 3],
  ],
  skins: {
    mobs_cow: {
      "*": light(white),
      "body foreleg hindleg": blots(4, 0.47, light(redwood)),
      "head ear neck": light(redwood),
      head: [
        mark("front", 0, "..###.. ..###.. wk###kw ..###..", light(white)),
        mark("top", 3, "www www www"),
      ],
      "muzzle udder": light(pink),
      muzzle: mark("front", 0, "...... .n..n. ------"),
      horn: [bone, upper(1, darkGrey)],
      bell: gold,
      tail: lower(3, brown),
      ...hooves,
    },
  },
};

const horseBoxes: Box[] = [
  ...quadruped({
    body: [8, 8, 17],
    leg: [2, 11],
    neck: [[4, 10, 5], 32],
    head: [[5, 5, 6], 28],
    muzzle: [4, 4, 4],
    ear: [[1, 3, 1], 8],
    tail: [[2, 11, 3], 20],
  }),
  ["mane", "neck", "back", [2, 11, 2], [0, 1.5, 0.5]],
  ["forelock", "head", "up", [2, 1, 4], [0, -0.2, -0.8]],
];

function horseSkin(coat: Paint, mane: Paint, markings: Paint): Skin {
  return {
    "*": coat,
    "mane forelock tail": [mane, flecks(0.3, shade(-0.8))],
    head: [mark("side", 1, "...wk."), mark("top", 3, "# # #", markings)],
    muzzle: [mark("top", 0, "## ## ##", markings), on("front", shade(-1)), mark("front", 1, "k..k")],
    "foreshin hindshin": [lower(3, markings), lower(1, dark(grey))],
  };
}

const bay = horseSkin(light(brown), coal, white);
const dappled = horseSkin([light(white), flecks(0.12, shade(-1.5))], light(straw), light(grey));
const raven = horseSkin(light(black), dark(darkGrey), white);

/** So large that the saddle is under a rider's hips. */
const horse = { ...animal, texelsPerNode: 16 };

const wildHorse: Figure = {
  ...horse,
  name: "mobs_horse",
  boxes: horseBoxes,
  ranges: [
    [25, 75, graze],
    [75, 100, walk, 2],
  ],
  skins: { mobs_horse: bay, mobs_horsepeg: dappled, mobs_horseara: raven },
};

const saddled = (coat: Skin, blanket: Paint): Skin => ({
  ...coat,
  blanket: [blanket, lower(1, gold)],
  "saddle cantle pommel strap bridle": palette.wood,
  bridle: dark(red),
  stirrup: palette.steel,
});

/** A ridden horse runs along the game's +x at yaw 0, which is to the right of +z. */
const ridingHorse: Figure = {
  ...horse,
  name: "mobs_horseh1",
  heading: -90,
  boxes: [
    ...horseBoxes,
    ["blanket", "body", "up", [9, 5, 9], [0, -4.6, -1]],
    ["saddle", "blanket", "up", [6, 1, 7]],
    ["cantle", "saddle", "up", [6, 2, 1], [0, -0.3, -3], [-15]],
    ["pommel", "saddle", "up", [2, 2, 1], [0, -0.3, 2.8]],
    ["strap", "blanket", "down", [1, 7, 1], [4.4, 5.2, 0]],
    ["stirrup", "strap", "down", [1, 2, 3]],
    ["bridle", "muzzle", "around", [5, 5, 1], [0, 0, -1]],
  ],
  ranges: still,
  skins: {
    mobs_horseh1: saddled(bay, palette.green),
    mobs_horsepegh1: saddled(dappled, blue),
    mobs_horsearah1: saddled(raven, red),
  },
};

const buzz: Move = [swing("wing", [0, 0, 30], 0, 10), swing("feeler", [15]), bob(1.2, 2)];

const bee: Figure = {
  ...animal,
  name: "mobs_bee",
  texelsPerNode: 50,
  floor: 0,
  flies: true,
  boxes: [
    ["body", null, "around", [6, 6, 5]],
    ["abdomen", "body", "back", [7, 7, 8], [0, 0, 0.5], [-12]],
    ["sting", "abdomen", "back", [1, 1, 2]],
    ["head", "body", "forward", [5, 5, 3]],
    ["feeler", "head", "up", [1, 3, 1], [1, -0.3, 0.5], [35, 0, -20]],
    ["wing", "body", "out", [8, 0, 5], [-2, 3, 0], [0, 25, 35]],
    ["legs", "body", "down", [0, 2, 5], [2, 0, 0], [0, 0, 15]],
  ],
  ranges: [
    [0, 30, buzz],
    [35, 65, [...buzz, hold("body", [10]), swing("body", [0, 0, 8])]],
  ],
  skins: {
    mobs_bee: {
      "*": coal,
      body: [palette.ochre, flecks(0.3, shade(-1))],
      abdomen: [yellow, ribs(3, coal), on("back", coal)],
      head: [yellow, mark("front", 1, "wk.kw kk.kk ..-.."), mark("side", 1, "..k ..k")],
      wing: [light(ice), mark("top", 0, "__....._ ..-..... .-.---.. ........ ___...._")],
      legs: mark("side", 0, "._._. ._._."),
    },
  },
};

export const farmAnimals = [sheep, shornSheep, cow, wildHorse, ridingHorse, bee];
