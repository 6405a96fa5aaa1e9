// Flat pictures of people: the spawners' portraits and the player's fallback sprite.
import type { Canvas } from "../canvas";
import { palette, type Ramp } from "../palette";
import { blank, each, grid, item, over, type Pictures } from "./drawing";
import { flat, framed } from "./patterns";

const { skin, brown, wood, bark, cyan, blue, yellow, orange, steel, red, straw, green, gold, violet } =
  palette;
const { bone, coal, darkGreen, darkGrey, magenta, white } = palette;

const panel = (ramp: Ramp) => framed(flat(ramp[0]), wood);

const bust = (clothes: Ramp) => grid(skin, clothes)`
  ...33333332..
  ...33333332..
  ...3*#33#*2..
  ...33333322..
  ...33311322..
  ....222221...
  ..edd2211ccb.
  .eddddcccccbb
  .dddcccccccbb
`;

const portraits: Record<string, { backdrop: Ramp; clothes: Ramp; headwear: Canvas }> = {
  builder: {
    backdrop: blue,
    clothes: steel,
    headwear: grid(yellow, wood)`
      ............
      .....4432...
      ....443322..
      ...44343221.
      ...43343221.
      ..3333222211
      ...4......3.
      ............
      ............
      ............
      ............
      ....d....c..
      ....dddccc..
      ....ddcccb..
    `,
  },
  deco: {
    backdrop: green,
    clothes: magenta,
    headwear: grid(orange, white)`
      .............
      ....444332d..
      ...4433332ded
      ..4433333221c
      ..4333322221.
      ..432....221.
      ..3........1.
      ..3........1.
      ..3........1.
      .32........21
      .21........21
    `,
  },
  guard: {
    backdrop: red,
    clothes: steel,
    headwear: grid(steel, red, gold)`
      ......edc...
      .....4dc2...
      ....443322..
      ...44333221.
      ..4433332211
      ..3222432111
      ..3...32...1
      ..3........1
      ..32......21
      ..21......11
      ............
      ....ddcccb..
      ....dDCDcb..
    `,
  },
  info: {
    backdrop: violet,
    clothes: cyan,
    headwear: grid(white, blue, gold)`
      ............
      ............
      ....ccccbb..
      ...cccbbbba.
      ...DDDCCCCB.
      ...4......2.
      ............
      ...C..CC..C.
      ...4......2.
      ...44433332.
      ...44311321.
      ....443321..
      .....4321...
      ......32....
    `,
  },
  trader: {
    backdrop: cyan,
    clothes: violet,
    headwear: grid(straw, red, coal, white)`
      .............
      ....44333....
      ....433322...
      ....dddccb...
      .443333322221
      ..2211111111.
      ...C......B..
      .............
      ...C......B..
      ...CCC..CBB..
      ....CCCBBB...
      ..99..98..87.
      .999..33..877
      .998..87..877
    `,
  },
};

const body = grid(skin, brown, darkGreen, darkGrey)`
  ....ddddcccb....
  ....ddcccccb....
  ....dc3333cb....
  ....c333333b....
  ....3*#33#*2....
  ....33333322....
  ....33311322....
  .....222221.....
  ....DDD21CCB....
  .DDDDDDCCCCBCCB.
  .DDCDDCCCCCBCCB.
  .DDCDCCCCCCBCCB.
  .CCBDCCCCCCBBBB.
  .332DCCCCCCB321.
  .332DCCCCCCB321.
  .332DCCCCCBB321.
  .332CCCCCBBB321.
  .332ccceebbb321.
  .33288777776321.
  .22187777776211.
  ....87768776....
  ....87768776....
  ....87768776....
  ....87768776....
  ....87768776....
  ....87768776....
  ....77667766....
  ....77667766....
  ....dccbdccb....
  ....cccbcccb....
  ....cccbcccb....
  ....aaaaaaaa....
`;

const sleeve = grid(bone)`443 433 433 322`;
const figure = body
  .draw(sleeve, 1, 9)
  .draw(sleeve, 12, 9)
  .draw(grid(red)`33322221 ....21..`, 4, 8);

const backOfHead = grid(brown)`33332221 33222221 32222221 32222221 22222211 22222111 .211111.`;

export const characters: Pictures = {
  default: { player: figure, player_back: over(figure, backOfHead, 4, 0) },
  "kithra/kithra": {
    ...each(portraits, (kind, { backdrop, clothes, headwear }) => ({
      [`kithra_inv_${kind}_npc`]: panel(backdrop).draw(bust(clothes), 1, 6).draw(headwear, 1, 1),
    })),
    kithra_inv_top: panel(bark).draw(item(gold)`
      ...43...
      ..4432..
      ..3321..
      ...21...
      .443322.
      44333221
      43333221
      33222211
    `),
    kithra_trans: blank(),
  },
};
