// Food, and the small animals that can be carried.
import { palette, type Ramp } from "../palette";
import { item, plant, type Pictures } from "./drawing";

const { flesh, brown, bone, ochre, pink, grey, gold, straw, ice, mese, coal, wood, bronze, clay, orange } =
  palette;

const steak = (meat: Ramp, fat: Ramp) => item(meat, fat)`
  .....eeeed....
  ...ee33332dd..
  ..e333232222c.
  .e3332ed22321c
  e33222dc23221c
  e32322222221c.
  d22232221111c.
  d122222111cc..
  cd111111cc....
  .bccccbb......
`;

export const drumstick = (meat: Ramp) => item(meat, bone)`
  .......34433..
  ......3443332.
  .....344333221
  .....333323221
  .....332332211
  .....23222211.
  .....2222111..
  ....ed1111....
  ...edc........
  eeedc.........
  edcc..........
  .dcb..........
`;

const wormFlesh = (meat: Ramp, rind: Ramp) => item(meat, rind)`
  ........edd..
  ......edbddcc
  ....ebddcbccb
  ...eddbccbbbb
  ..ebddcbbb...
  .eddbccb.....
  .d333cb......
  d34432b......
  d34021b......
  c32211b......
  .c111b.......
  ..bbb........
`;

const rat = (fur: Ramp, bare: Ramp) => item(fur, bare)`
  ..dc..........
  ..cb.34443....
  .333344333322.
  33#3333332221.
  d33222222221c.
  ..1221122111.c
  ...c....cc...c
  ............c.
  .......bcccb..
`;

const roastRat = (meat: Ramp) => item(meat, wood)`
  ..43..........
  ..32.34443....
  .344343343432.
  3303323323321e
  433221221221.d
  .2211111111..d
  ..2.2...2.2.d.
  ..........dd..
`;

export const food: Pictures = {
  farming: {
    farming_bread: item(ochre, bone)`
      .......33332..
      .....333d3222.
      ...333323d2221
      ..33d33222c221
      .3332dd2222211
      33d3222c22111.
      332dd2222111..
      2222c221110...
      .12211110.....
      ..11100.......
    `,
  },
  legacy: {
    rat: rat(brown, pink),
    cooked_rat: roastRat(palette.copper),
    firefly: item(coal, mese, ice)`
      ...3...3...
      ....3.3....
      ....343....
      .EED232DEE.
      EEDD343DDEE
      EDC.232.CDE
      ....dec....
      ...de*ec...
      ...deedc...
      ....dcb....
    `,
  },
  morvash: {
    mobs_meat_raw: steak(flesh, bone),
    mobs_meat: steak(brown, ochre),
    mobs_rat_inventory: rat(grey, pink),
    mobs_cooked_rat: roastRat(bronze),
    mobs_bee_inventar: item(gold, coal, ice)`
      .....EE.EE..
      ....EEDEEDC.
      b...EDCEDC..
      .b...DCDC...
      .cc44c44c3..
      c*c43b33b32.
      cbb33b32b21b
      .bb22a21a1..
      ...b.b.b....
    `,
    mobs_med_inventar: item(gold, bone, wood)`
      ..EEEDDDDC.
      ..CCCCBBBB.
      ...edddcc..
      ..e444332c.
      .e44333322c
      .43eeeed221
      .43ed2dd221
      .33e222d211
      .33ddddc211
      .2322222111
      ..2211111..
    `,
    mobs_horse_inventar: item(brown, coal, bone)`
      ....3.3.......
      ....433cc.....
      ...44333cc....
      ...E3#332cc...
      ..E4333322cb..
      .E43333222cb..
      443332132221b.
      3#321.133221b.
      .221..333221b.
      .....3332221bb
      ....33322211b.
      ....22221111..
    `,
    uley: plant(straw, coal, gold, wood)`
      ......4432......
      ....44443322....
      ....21111110....
      ...4444333221...
      ..344333332221..
      ..211111111100..
      .44443333332221.
      .34333333322221.
      .21111111111000.
      4444333aa3322221
      343333aaaa222211
      211111aaaa111000
      433333aaaa222211
      9998888888877776
      .76..........76.
    `,
  },
  "drosk/drosk_materials": {
    duck_legs: drumstick(flesh),
    roasted_duck_legs: drumstick(bronze),
    worm_flesh: wormFlesh(flesh, clay),
    roasted_worm_flesh: wormFlesh(orange, brown),
  },
};
