import { palette } from "../../palette";
import type { Figure } from "../figure";
import { bob, hold, type Move, pulse, stride, swing } from "../motion";
import {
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
  type Skin,
} from "../paint";
import { duck, duckHead, flap, peck, snap, stand, waddle } from "../plans/bird";
import { crawlerLegs, scuttle, shins } from "../plans/crawler";

const {
  blue,
  brown,
  coal,
  copper,
  cyan,
  darkGreen,
  darkGrey,
  diamond,
  grey,
  orange,
  red,
  steel,
  white,
  yellow,
} = palette;

/** `eye` is the letter of an ink. */
function scowl(feathers: Paint, bill: Paint, eye: string): Skin {
  return {
    "head crest": feathers,
    head: [
      mark("front", 1, `kk....kk ${eye}kk..kk${eye} ${eye}${eye}k..k${eye}${eye}`),
      mark("side", 1, `......kk ......${eye}${eye} .......${eye}`),
    ],
    "bill jaw": bill,
    bill: [mark("top", 1, "n..n"), mark("front", 1, "w.ww.w"), mark("side", 1, ".w.w.w")],
    jaw: on("top", dark(red)),
  };
}

const plumage = (feathers: Paint): Paint => [feathers, scales(shade(-0.7))];

const wingBar = (colour: Paint) =>
  mark("side", 2, "...w##w..... _..w##w..... __.w##w..... ____-------. ______----._", colour);

const landDuck: Figure = {
  name: "duck",
  folder: "drosk/duck",
  texelsPerNode: 14,
  visualSize: 4,
  floor: 0,
  boxes: duck({ neck: 7, leg: 8 }),
  ranges: [
    [0, 20, stand],
    [20, 40, waddle(32), 2],
    [40, 60, peck],
  ],
  skins: {
    duck: {
      "*": plumage(light(grey)),
      breast: plumage(light(palette.redwood)),
      neck: [light(darkGreen), mark("front", 3, "wwwww"), mark("side", 3, "wwwww"), mark("back", 3, "wwwww")],
      wing: [plumage(light(brown)), wingBar(blue)],
      tail: [coal, ribs(2, white)],
      "thigh shin foot": orange,
      foot: mark("top", 2, ".-.-. .-.-. .-.-. .-.-."),
      ...scowl(light(darkGreen), yellow, "r"),
    },
  },
};

/** Wades through the dark on stilts, feathered like the night sky. */
const enderduck: Figure = {
  ...landDuck,
  name: "enderduck",
  folder: "drosk/enderduck",
  texelsPerNode: 13,
  boxes: duck({ neck: 18, leg: 24 }),
  ranges: [
    [0, 40, stand],
    [40, 60, waddle(22)],
    [60, 91, peck],
  ],
  skins: {
    enderduck: {
      "*": [plumage([blue, shade(-1.8)]), flecks(0.04, light(diamond))],
      breast: mark("front", 1, "..iii. .ii... .ii... .ii... ..iii."),
      wing: wingBar(diamond),
      "thigh shin foot": [dark(steel), hoops(3, shade(-0.8))],
      ...scowl(dark(blue), steel, "c"),
      crest: light(diamond),
    },
  },
};

const paddle: Move = [...stand, stride("thigh", [35]), swing("body", [3, 0, 3]), bob(0.8, 2)];

const swimmingDuck: Figure = {
  ...landDuck,
  name: "swimming_duck",
  folder: "drosk/swimming_duck",
  texelsPerNode: 13,
  floor: -0.3,
  flies: true,
  boxes: duck({ neck: 5, leg: 2 }),
  ranges: [
    [0, 80, [...stand, swing("body", [2]), bob(0.6)]],
    [81, 170, paddle, 4],
    [205, 220, peck],
  ],
  skins: {
    swimming_duck: {
      "*": plumage(light(white)),
      "body breast": lower(3, plumage(cyan)),
      wing: [plumage(light(cyan)), wingBar(orange)],
      "thigh shin foot": orange,
      ...scowl(light(white), orange, "y"),
      crest: cyan,
    },
  },
};

const skarnel: Figure = {
  name: "skarnel",
  folder: "drosk/flying_duck",
  texelsPerNode: 24,
  floor: -0.28,
  flies: true,
  boxes: [
    ["body", null, "around", [11, 9, 16]],
    ...duckHead(8, [0, -4, 5], 72),
    ["wing", "body", "out", [9, 1, 10], [-0.5, 2.5, 1.5]],
    ["wingtip", "wing", "out", [11, 0, 10], [-0.3, 0, 0]],
    ["tail", "body", "back", [9, 0, 8], [0, 2, 0.5]],
    ["foot", "body", "back", [3, 1, 6], [2.5, -4, 3], [-12]],
  ],
  ranges: [
    [0, 60, flap, 5],
    [110, 140, [...flap, ...snap(1), hold("body", [14]), hold("foot", [-70])], 3],
  ],
  skins: {
    skarnel: {
      "*": plumage(dark(copper)),
      body: lower(3, plumage(light(palette.sand))),
      ...scowl(red, darkGrey, "y"),
      "wingtip tail": [dark(red), ribs(2, shade(1))],
      wingtip: mark(
        "top",
        0,
        "k_k________ kkkk_k_____ ...kkkk____ .....kkkk__ ......kkk__ .......kkkk ........kk_ ........kkk",
      ),
      tail: mark("top", 0, "k_______k kk_____kk kkk___kkk ..kk_kk.."),
      foot: orange,
    },
  },
};

const spit: Move = [
  pulse("abdomen", [55]),
  pulse("neck", [-25], 0, 0.6),
  pulse("neck", [25], 0.45, 1),
  pulse("jaw", [45], 0.3, 1),
];

const spiderduck: Figure = {
  name: "spiderduck",
  folder: "drosk/spiderduck",
  texelsPerNode: 13,
  visualSize: 4,
  floor: -1.2,
  boxes: [
    ["body", null, "around", [11, 8, 12]],
    ["abdomen", "body", "back", [14, 12, 13], [0, 1, 2], [20]],
    ...duckHead(8, [0, -2, 4], 15),
    ...crawlerLegs("body", {
      pairs: [
        [[-1, 0, 4.5], -42],
        [[-1, 0, 1.5], -14],
        [[-1, 0, -1.5], 14],
        [[-1, 0, -4.5], 42],
      ],
      thickness: 2,
      thigh: [15, 32],
      shin: 22,
    }),
  ],
  ranges: [
    [0, 20, [...stand, swing("abdomen", [4])]],
    [20, 46, [...peck, pulse("thigh0", [0, -20, 45])]],
    [46, 70, spit],
    [70, 110, [...scuttle, swing("abdomen", [0, 6]), swing("neck", [5])], 3],
  ],
  skins: {
    spiderduck: {
      "*": [dark(darkGrey), flecks(0.2, shade(1))],
      abdomen: [
        mark("top", 1, "...yy... ..y..y.. .y....y. ...yy... ..y..y.. .y....y. y..yy..y ..y..y.. .y....y."),
        mark("side", 4, ".y...y...y. y.y.y.y.y.y"),
      ],
      [shins]: [hoops(6, yellow), lower(3, orange)],
      neck: plumage(dark(yellow)),
      ...scowl([yellow, mark("front", 0, "..r..r..")], orange, "r"),
    },
  },
};

export const ducks = [landDuck, enderduck, swimmingDuck, skarnel, spiderduck];
