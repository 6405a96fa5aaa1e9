import { palette, type Ramp } from "../../palette";
import type { Box, Figure } from "../figure";
import { hold, type Move, type Range, swing } from "../motion";
import {
  dark,
  hoops,
  light,
  lower,
  mark,
  on,
  type Paint,
  ribs,
  scales,
  shade,
  type Skin,
  upper,
} from "../paint";
import { biped, chop, run, stand, walk } from "../plans/biped";

const { blue, bone, brown, coal, cyan, darkGreen, gold, grey, magenta, orange, pink, red } = palette;
const { sand, skin, steel, straw, violet, white, wood, yellow } = palette;

const body: Box[] = [
  ...biped({ chest: [8, 10, 5], hips: [8, 3, 5], head: [8, 8, 7], arm: [3, 10], leg: [3, 12] }),
  ["nose", "head", "forward", [2, 2, 1], [0, -1, -0.3]],
  ["hat", "head", "around", [8, 8, 7], [0, 0, 0], [0], { layer: 0, swell: 0.4 }],
  ["brim", "head", "around", [12, 1, 11], [0, 2.4, 0], [0], { layer: 0 }],
];

function armourOver([name, , , size]: Box): Box {
  return [
    `${name}plate`,
    name,
    "around",
    size,
    [0, 0, 0],
    [0],
    { layer: 1, swell: name === "head" ? 0.8 : 0.4 },
  ];
}

const armoured = ["head", "chest", "hips", "shoulder", "forearm", "shin", "foot"];

/** The bottom left corner of the item's image lies in the fist. */
const weapon: Box = [
  "weapon",
  "forearm",
  "forward",
  [0, 16, 16],
  [0, 4.2, -0.2],
  [30],
  { layer: 2, rightOnly: true },
];

const sit: Move = [...stand, hold("thigh", [-88, 8]), hold("shoulder", [-18]), hold("forearm", [-25])];

/** The dead lie in this pose too, so it is still. */
const lie: Move = [hold("hips", [-90]), hold("shoulder", [0, 0, 14]), hold("thigh", [0, 0, 5])];

const walkWithToolArmFree = walk.filter((motion) => !("box" in motion && motion.box === "shoulder"));

const ranges: Range[] = [
  [0, 79, stand],
  [81, 160, sit],
  [162, 166, lie],
  [168, 187, walk],
  [189, 198, [...chop(), swing("chest", [-3, -5])]],
  [200, 219, [...walkWithToolArmFree, ...chop(2)]],
];

interface Looks {
  complexion?: Paint;
  hair: Paint;
  /** The letter of an ink. */
  eyes: string;
  shirt: Paint;
  trousers: Paint;
}

function dressed({ complexion = light(skin), hair, eyes, shirt, trousers }: Looks): Skin {
  return {
    "*": complexion,
    head: [
      mark("front", 2, `.--..--. .w${eyes}..${eyes}w. ........ ........ ..----..`),
      upper(1, hair),
      mark("front", 1, "###...## #......#", hair),
      mark("side", 1, "####### #####.# ###-... ###-... ##..... #......", hair),
      on("back", upper(7, hair)),
    ],
    nose: shade(-0.5),
    "chest shoulder arm": shirt,
    forearm: upper(2, [shirt, shade(0.8)]),
    "hips thigh shin": trousers,
    hips: [upper(1, dark(brown)), mark("front", 0, "yy")],
    shin: [lower(3, brown), mark("front", 3, "+++")],
    foot: [brown, lower(1, dark(coal))],
  };
}

/** The outfit's paints go on top of the clothes. */
function person(looks: Looks, outfit: Skin): Skin {
  const clothes = dressed(looks);
  const layered = Object.entries(outfit).map(([boxes, paint]) => [boxes, [clothes[boxes] ?? [], paint]]);
  return { ...clothes, ...Object.fromEntries(layered) };
}

const beard = (hair: Ramp) => mark("front", 5, "###..### ###--### ########", hair);

const traveller = person(
  { hair: brown, eyes: "g", shirt: light(bone), trousers: palette.darkGrey },
  {
    chest: [
      darkGreen,
      shade(1),
      mark("front", 2, ".ii. .in. .ni. .in. .ii. .--. .--. .--."),
      mark("back", 3, "###### #----# ##yy## ###### ######", wood),
      upper(2, red),
      mark("front", 2, ".....##. .....#..", red),
    ],
    hat: [upper(1, brown), mark("front", 1, "##......", brown), on("back", upper(4, brown))],
  },
);

const builder = person(
  {
    complexion: skin,
    hair: straw,
    eyes: "n",
    shirt: [steel, shade(-1), hoops(2, shade(1))],
    trousers: dark(sand),
  },
  {
    head: mark("front", 6, "-......- --------"),
    chest: [
      mark("front", 0, "#....# #....# y####y ###### ##w#r# #nnnn# #nnnn# ###### ###### ######", wood),
      mark("back", 0, "#....# #....# .#..#. ..##.. ..##.. .#..#. #....#", wood),
    ],
    thigh: on("front", upper(5, wood)),
    hat: upper(2, yellow),
    brim: [yellow, mark("top", 0, "____________")],
  },
);

const stroller = person(
  { hair: orange, eyes: "b", shirt: magenta, trousers: violet },
  {
    head: mark("front", 5, "p......p ...rr..."),
    chest: [
      mark("front", 0, "wwwwww .w..w. ..yy.."),
      mark("back", 0, "###### .####. ..ww.. ..##.. ..##..", orange),
    ],
    thigh: [ribs(2, shade(-0.7)), lower(1, pink)],
    hat: [
      upper(1, orange),
      on("back", orange),
      mark("side", 1, "####.w. ####wyw ###..w. ###.... ###.... ###.... ##.....", orange),
    ],
  },
);

const scholar = person(
  { hair: light(white), eyes: "k", shirt: cyan, trousers: dark(cyan) },
  {
    head: [beard(white), mark("front", 2, ".ww..ww. y..yy..y .yy..yy.")],
    chest: [
      mark("front", 3, "#..# #..# #..# #..# #..# #..# #..#", gold),
      mark("front", 0, "###### .####. ..##..", white),
    ],
    thigh: [cyan, lower(1, gold)],
    hat: upper(2, [dark(blue), lower(7, gold)]),
  },
);

const trader = person(
  { complexion: dark(skin), hair: coal, eyes: "k", shirt: light(white), trousers: dark(red) },
  {
    head: beard(coal),
    chest: [
      violet,
      mark("front", 0, "#ww# #ww# #yy# #ww# #ww# #yy# #ww# #ww#", gold),
      lower(2, orange),
      mark("back", 1, "nnnnnn ###### #n##n# ###### #n##n# ######", straw),
    ],
    hat: upper(2, [straw, lower(7, red)]),
    brim: [straw, scales(shade(-0.8))],
  },
);

const armour: Skin = {
  headplate: [
    upper(7, light(steel)),
    mark("front", 1, "-------- ___..___ ___..___ ___--___ .______. .______."),
    mark("top", 0, "rr rr rr rr rr rr rr"),
    mark("back", 0, "rr rr rr rr"),
    mark("side", 1, "-------"),
  ],
  "chestplate hipsplate": [grey, scales(shade(-1)), on("front", red), on("back", red)],
  chestplate: [upper(2, light(steel)), mark("front", 3, "y.yy.y yyyyyy .yyyy. .y..y. .y..y.")],
  hipsplate: [upper(1, dark(brown)), mark("front", 0, "ii")],
  shoulderplate: [light(steel), lower(1, gold)],
  "forearmplate shinplate footplate": [steel, hoops(2, shade(-0.7))],
  forearmplate: lower(2, null),
};

/** All share one layout, so that any skin fits any of them. The object's position is a node above the feet. */
const human = { texelsPerNode: 19.6, floor: -1, boxes: body, ranges };

export const people: Figure[] = [
  { ...human, name: "character", folder: "default", skins: { character: traveller } },
  {
    ...human,
    name: "kithra_deco",
    folder: "kithra/kithra",
    ranges: [...ranges, [221, 240, run]],
    skins: {
      kithra_skin_builder: builder,
      kithra_skin_deco: stroller,
      kithra_skin_info: scholar,
      kithra_skin_trader: trader,
    },
  },
  {
    ...human,
    name: "kithra_guard",
    folder: "kithra/kithra",
    boxes: [...body, ...body.filter(([name]) => armoured.includes(name)).map(armourOver), weapon],
    skins: {},
    overlays: { kithra_skin_armor: armour },
  },
];
