import { Canvas } from "../canvas";
import { clear, palette, type Ramp } from "../palette";
import { cobble, dyes } from "./building";
import {
  blank,
  centred,
  darker,
  each,
  grid,
  item,
  mirrored,
  outlined,
  over,
  transposed,
  type Pictures,
} from "./drawing";
import { bricks, depth, flat, framed, mottled, planks, tile } from "./patterns";

const { wood, bark, steel, gold, stone, coal, flame, bone, red, blue, green, violet, ochre, dirt } = palette;
const linen = palette.white;

const boards = planks(wood);
const uprightBoards = transposed(boards);

const chestTop = framed(boards, bark).map((colour, x, y) => {
  if (depth(x, y) === 0) return colour;
  return x === 2 || x === 13 ? steel[y % 5 === 0 ? 3 : 1] : colour;
});
const chestSide = over(chestTop, grid(bark, wood)`00000000000000 eeeeeeeeeeeeee`, 1, 5);
const padlock = grid(gold, steel)`.adda. ad..ca 044330 043#20 032#10 022110 .0000.`;

const furnaceSide = framed(bricks(mottled(stone, 2), 8, 4, stone[1]), stone).draw(
  grid(stone)`4444444444444443 1111111111111110`,
);
const furnaceFront = over(
  furnaceSide,
  grid(stone, coal)`
    ..0a0a0a0a..
    ..44444444..
    ............
    ...443433...
    ..43aaaa32..
    .43aaaaaa32.
    43aaaaaaaa31
    32aaaaaaaa21
    43aaabbaaa31
    32abcbbcba21
    43cbdcbdcb31
    444444444332
  `,
  2,
  3,
);
const furnaceFire = grid(flame)`..0100.. .012010. 01221210 12332321 23443432 13434431`;

const bookRow = (...covers: Ramp[]) => grid(...covers)`
  ...cb.....87..
  32.cbDC.3287dc
  21.ebEC.21979c
  42dcbDCb4287dc
  21ccbDBb2187cb
  21cbaCBa1076cb
`;
const bookshelf = framed(flat(bark[0]), wood)
  .draw(bookRow(red, blue, ochre, green), 1, 1)
  .draw(grid(wood)`44444444444444 11111111111111`, 1, 7)
  .draw(mirrored(bookRow(violet, bone, red, blue)), 1, 9);

const sign = (rim: Ramp) => item(wood, rim)`
  eddddddddddddc
  d444444444443b
  d400403000403b
  d333333333333b
  d300030030033b
  d333333333332b
  d330030003322b
  d222222222222b
  cbbbbbbbbbbbbb
`;

/** A market stall: the awning's colour tells whose shop it is, and the emblem what it does. */
function stall(awning: Ramp, emblem: Canvas): Canvas {
  const stripes = new Canvas(16, 4, (x, y) => {
    if (y === 3 && x % 4 === 3) return bark[0];
    return (x % 8 < 4 ? awning : linen)[[3, 3, 2, 1][y]];
  });
  return over(chestTop, stripes)
    .fill(1, 4, 14, 9, bark[0])
    .draw(grid(wood)`44444444444444`, 1, 13)
    .draw(emblem, 3, 5);
}

const coins = grid(gold)`
  ...4443..
  ..432223.
  .43244321
  .42443321
  .42433321
  .32333211
  ..322211.
  ...1111..
`;
const exchange = grid(green, ochre)`
  .......4..
  .44444444.
  .333333333
  ..e....33.
  .ee....3..
  eeeeeeeee.
  .dddddddd.
  ..d.......
`;

// The mattress fills rows 3 to 7 of a side, with the pillow above it and the legs below.
function bedSide(blanket: Ramp, blanketEnd: number): Canvas {
  return tile((x, y) => {
    if (y > 6) return wood[y === 7 ? 3 : y === 8 ? 1 : 2 - (x % 2)];
    if (y < 3 || x >= blanketEnd) return linen[y < 3 ? 4 : [2, 3, 3, 1][y - 3]];
    return blanket[y < 4 ? 3 : y === 6 ? 1 : y === 5 && x % 2 === 0 ? 4 : 2];
  });
}

function bed(colour: string, blanket: Ramp): Record<string, Canvas> {
  const quilt = tile((x, y) => {
    if (x === 0 || x === 15) return blanket[1];
    return blanket[(x + y) % 8 === 3 || (x - y + 16) % 8 === 4 ? 3 : 2];
  });
  const bedding = grid(linen)`
    2222222222222222
    2234444444444322
    2344444444444432
    2344444444444432
    2344433333344432
    2333333333333322
    2211111111111122
    3333333333333333
    4444444444444444
    2222222222222222
  `;
  return {
    [`beds_bed_${colour}`]: item(blanket, linen, wood)`
      E.............
      Deee..........
      Deedd44444443E
      Dcccd33333332D
      Ddddd22222222D
      Dbbbc12121211D
      DDDDDDDDDDDDDC
      CBBBBBBBBBBBBB
      CB..........CB
    `,
    [`beds_bed_top_bottom_${colour}`]: quilt,
    [`beds_bed_top_top_${colour}`]: over(quilt, bedding),
    [`beds_bed_side_${colour}`]: bedSide(blanket, 16),
    [`beds_bed_side_top_r_${colour}`]: bedSide(blanket, 6),
    [`beds_bed_side_top_l_${colour}`]: mirrored(bedSide(blanket, 6)),
  };
}

/** A whole door, two nodes high, with its hinges on the left and an open window. */
function door(leaf: Ramp, fittings: Ramp, surface: Canvas): Canvas {
  const image = new Canvas(16, 32, (x, y) => {
    if (x === 0 || y === 0) return leaf[3];
    return x === 15 || y === 31 ? leaf[0] : surface.get(x, y % 16);
  });
  const window = grid(leaf)`
    ..000000..
    .0..31..4.
    0...31...4
    0...31...4
    0333333334
    0111311114
    0...31...4
    0...31...4
    4444444444
  `;
  image.fill(3, 3, 10, 9, (x, y) => {
    const corner = y < 2 && Math.min(x, 9 - x) < 2 - y;
    return window.get(x, y) || (corner ? surface.get(x + 3, y + 3) : clear);
  });
  const hinge = grid(fittings)`2...... 2423232 100000.`;
  return image
    .draw(hinge, 0, 13)
    .draw(hinge, 0, 25)
    .draw(grid(fittings)`.4. 3.2 2.1 .1.`, 11, 16);
}

function doorFaces(name: string, edge: string, leaf: Ramp, fittings: Ramp, surface: Canvas) {
  const whole = mirrored(door(leaf, fittings, surface));
  return {
    [`${name}_a`]: blank().draw(whole),
    [`${name}_b`]: blank().draw(whole, 0, -16),
    [edge]: flat(leaf[1]),
    [name]: item(leaf, fittings)`
      444444443
      433000321
      430#2#421
      430222421
      430#2#421
      433444321
      ccb232321
      432323221
      4323232e1
      4323232c1
      432323221
      ccb323221
      432323221
      211111111
    `,
  };
}

const gateBars = tile((x, y) => {
  if (y % 9 === 2 || y % 9 === 3) return wood[y % 9 === 2 ? 4 : 2];
  return [bark[0], wood[3], wood[2], wood[1]][x % 4];
});
for (const x of [2, 6, 10, 14]) gateBars.set(x, 3, steel[1]).set(x, 12, steel[1]);

const grave = mottled(dirt, 3).map((colour) => darker(colour, 1));
const buried = (remains: Canvas) => over(grave, outlined(centred(remains)));
const remains = grid(bone);

export const furniture: Pictures = {
  default: {
    default_chest_top: chestTop,
    default_chest_side: chestSide,
    default_chest_front: over(chestSide, grid(steel)`0000 0430 0320 0210 .00.`, 6, 4),
    default_chest_lock: over(chestSide, padlock, 5, 4),
    default_furnace_top: over(
      framed(cobble, stone),
      grid(stone, coal)`.4443. 4aaaa2 4abba2 3abca1 3aaaa1 .2111.`,
      5,
      5,
    ),
    default_furnace_bottom: framed(cobble, stone),
    default_furnace_side: furnaceSide,
    default_furnace_front: furnaceFront,
    default_furnace_front_active: over(furnaceFront, furnaceFire, 4, 8),
    default_bookshelf: bookshelf,
    default_sign_wall: sign(wood),
  },
  "support/locked_sign": { locked_sign_wall: over(sign(steel), padlock, 9, 8) },
  money: {
    money_shop_front: stall(red, coins),
    money_admin_shop_front: stall(violet, coins),
    money_barter_shop_front: stall(green, exchange),
    money_admin_barter_shop_front: stall(violet, exchange),
  },
  beds: { ...each(dyes, bed), beds_bed_top_front: bedSide(linen, 0) },
  doors: {
    ...doorFaces("door_wood", "door_brown", wood, coal, uprightBoards),
    ...doorFaces(
      "door_steel",
      "door_grey",
      steel,
      gold,
      tile((x, y) => steel[y % 8 === 7 ? 1 : y % 8 === 1 && x % 3 === 0 ? 4 : 2]),
    ),
  },
  gates_wooden: {
    gate_wooden: gateBars,
    gate_wooden_top: framed(uprightBoards, bark),
    // Drawn half as large again, so only the posts are left, clear of whoever walks through.
    gate_wooden_open: gateBars.map((colour, x, y) =>
      (x > 0 && x < 4) || x > 12 || (x > 0 && y === 2) ? colour : clear,
    ),
  },
  bones: {
    bones_front: buried(remains`
      ...444433..
      .4444444332
      44444443332
      44444333322
      4###433###2
      4###333###1
      33#33#33#21
      .3333#3221.
      ..4343321..
      ..3#3#2#1..
      ..2322211..
    `),
    bones_side: buried(remains`
      .....43.....
      .4443323332.
      43...43...21
      3....32....1
      .4443433332.
      43...32...21
      3....43....1
      ..44332332..
      .43..43..21.
      .....32.....
      ...443321...
      ...32..21...
    `),
    bones_rear: buried(remains`
      ....43....
      ..443322..
      ....21....
      .44433221.
      ....21....
      .44433221.
      ....21....
      ..443322..
      ....21....
      443343322.
      43.3322.21
      .33.21.21.
    `),
    bones_top: buried(remains`
      .43......43.
      443......432
      3343....4321
      ...43..43...
      ....4343....
      .....43.....
      ....4332....
      ...43..32...
      4443....3332
      332......321
      .21......21.
    `),
    bones_bottom: buried(remains`
      43......43..
      4444433332..
      32......21..
      ............
      ..........43
      .43.....4432
      .32....432..
      .....4432...
      ......21....
    `),
  },
};
