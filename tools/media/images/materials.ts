// Items that are dug, dropped or made, to be made into something else.
import { clear, palette, type Ramp } from "../palette";
import { each, item, type Pictures } from "./drawing";
import { tile } from "./patterns";

const { steel, copper, bronze, gold, coal, clay, brick, stone, redwood, sand, cyan, mese, diamond } = palette;
const { obsidian, wood, bone, red, snow, flame, straw, grass, green, violet, brown, white, darkGrey } =
  palette;

const ingot = (metal: Ramp) => item(metal)`
  .........444..
  ......44433334
  ...44433333442
  44433333344221
  34333344422221
  33444422222211
  23332222221111
  223222221111..
  .22221111.....
  ..2111........
`;

/** `fleck` is what shows in the lump besides the metal. */
const lump = (ramp: Ramp, fleck: Ramp) => item(ramp, fleck)`
  ....4443.....
  ...44333..43.
  ..443332.4332
  .44ed32213221
  .43dc2221221.
  3332221ed211.
  32221443c1111
  .2114433221c1
  ..113322211b.
  ...12221110..
  ....1111.....
`;

const seeds = (ramp: Ramp) => item(ramp)`
  ......43.....
  .43...32.....
  .332..21..43.
  ..21.....432.
  .........21..
  ....443......
  43...321.....
  32........43.
  21..43....321
  ...432.....1.
  ...21........
`;

const web = tile((x, y) => {
  const [across, down] = [Math.abs(x - 7), Math.abs(y - 7)];
  if (across === down || across === 0 || down === 0) return white[4];
  const ring = Math.max(across, down) + Math.min(across, down) * 0.45;
  return Math.abs(ring - 4.3) < 0.5 || Math.abs(ring - 7.4) < 0.52 ? white[2] : clear;
});

export const materials: Pictures = {
  default: {
    ...each({ steel, copper, bronze, gold }, (name, metal) => ({ [`default_${name}_ingot`]: ingot(metal) })),
    default_coal_lump: lump(coal, darkGrey),
    default_iron_lump: lump(redwood, steel),
    default_copper_lump: lump(copper, cyan),
    default_gold_lump: lump(gold, straw),
    default_clay_lump: item(clay)`
      ....34443....
      ..334443332..
      .33333333222.
      .32111233221.
      3333333112221
      3322333332211
      2222222222111
      .11222211111.
      ...1111111...
    `,
    default_clay_brick: item(brick)`
      ...44444444443
      ..433113311331
      .4333333333311
      44444444443111
      32222322222111
      32322222122111
      2222221222211.
      221222222221..
      11111111111...
    `,
    default_stick: item(wood)`
      ...........43
      ..........431
      ......3..431.
      ......32431..
      .......331...
      ......421....
      .....431.....
      ....431......
      ...321.......
      ..431........
      .431.........
      .21..........
    `,
    default_paper: item(bone)`
      44444443...
      444444423..
      4411114233.
      44444441112
      44111144443
      44444444443
      44111111143
      44444444443
      44111111433
      44444444333
      44111443332
      44444433332
      33333322222
    `,
    default_book: item(red, bone, gold)`
      .23333333332
      131222222222
      1D12DDDDDC22
      131222222222
      131222DC2222
      13122DEDC2DD
      131222CB22CB
      131222222222
      1D1222222221
      120111111111
      1beeeeeeeed.
      1bddddCdddc.
      .11111B11111
    `,
    default_mese_crystal: item(mese)`
      ......4......
      .....443.....
      ....44332....
      ....4*332....
      .4..44322....
      443.44322..3.
      4332143221432
      3432143221321
      .332143214321
      .33214321321.
      ..3213221221.
      ...21221111..
      ....11111....
    `,
    default_mese_crystal_fragment: item(mese)`
      .....44
      ....4*3
      ...4432
      ..44321
      ..4321.
      .3321..
      .221..4
      .1....2
    `,
    default_diamond: item(diamond)`
      ...4444433...
      ..4*4334322..
      .44433334221.
      4443333334221
      2334444432110
      .23344332110.
      ..233432110..
      ...2343210...
      ....23210....
      .....221.....
      ......1......
    `,
    default_obsidian_shard: item(obsidian)`
      .........44
      .......4432
      ......44322
      .....443221
      ....4*3221.
      ...4433221.
      ..4433221..
      ..432321...
      .433221....
      .3221......
      321........
    `,
    default_scorched_stuff: item(coal, flame, stone)`
      ....D........
      ...D....D....
      ....C..C.....
      .............
      .....343.....
      ...3432232...
      ..332c21221..
      .33221b2c211.
      3421c2211b111
      2211b11211110
    `,
    default_snowball: item(snow)`
      ...4443...
      .44444332.
      .44443332.
      4444333322
      4443332321
      3433333221
      3332332221
      .33322221.
      .22222111.
      ...2111...
    `,
  },
  farming: {
    farming_wheat_seed: seeds(straw),
    farming_cotton_seed: item(brown, white)`
      ....ed......
      ...e43d.....
      ...d321.....
      ....21...ed.
      ........e43d
      .ed.....d321
      e43d.....21.
      d321.ed.....
      .21.e43d....
      ....d321....
      .....21.....
    `,
    farming_wheat: item(straw, red)`
      .......4..4...
      ......432432.4
      ...4..34234243
      ..432.43243232
      ..342.3213421.
      ..4321.22321..
      ...322322.4432
      ....23322332..
      ....dc221.....
      ...32cb.......
      ..3231........
      33221.........
      .2.21.........
      ...1..........
    `,
    farming_flour: item(bone, white, straw, brown)`
      .....ee.....
      ....eeeed...
      ..3eeeeddc2.
      ..433333221.
      ...8777766..
      ..33333221..
      .3433C33221.
      3433CCC32211
      34333C332211
      3333CCC32211
      23333B322111
      .2222222111.
    `,
    farming_string: item(white, wood)`
      eeeddddc.....
      .cccbbb......
      .444332......
      .322211......
      .444332......
      .3222113.....
      .444332.3....
      .322211..3...
      .444332..3...
      eeeddddc.3..3
      .cccbbb...33.
    `,
  },
  bandages: {
    bandage_1: item(white, sand)`
      ........eeed.
      .......eeeddd
      ......eeedcdd
      .....444dddcd
      ....44*33dcc.
      ...e44332cc..
      ..eed3322....
      .eeddd22.....
      eedcddc......
      edddcc.......
      .dccb........
    `,
    bandage_2: item(white, red)`
      ..4444443.....
      .432222343....
      .421001232....
      .343333322....
      .4433dc322....
      .4433dc3224443
      .43ddddcc23332
      .43ccccbb23332
      .4333cb32233.2
      .3333cb322222.
      ..3322221.....
    `,
    bandage_3: item(green, white, steel)`
      ....DDDDC....
      ....C...B....
      .44444444443.
      4333333333321
      43333ee333221
      32222ed222211
      322eeeeed2211
      322ddeddc2211
      32222ed222211
      32222dc222211
      .11111111111.
    `,
  },
  "drosk/drosk_materials": {
    web,
    mantis_claw: item(grass, bone)`
      ....44443...
      ..44333333..
      .4332221233.
      .432.d.d.122
      4332......21
      432d.......1
      432.........
      4321d.......
      3321........
      .3221.......
      .2321.......
      ..11........
    `,
    life_energy: item(green, mese)`
      .......3.....
      ......43...e.
      .e...443.....
      ....44e32....
      ...44eee32...
      ...4ee*e32...
      ..34e***e32..
      ..34e***e32..
      ..234e*e321..
      ...2344321..e
      ....22211....
    `,
    energy_globe: item(cyan, violet, gold)`
      ....3333....
      ..33443322..
      .34*4222e21.
      .344222e221.
      334222*e2211
      32222***e211
      322222e*2211
      .2222e22211.
      .122e222131.
      ..11111331..
      ...DEDDCB...
      ..DDCCCBBB..
    `,
  },
  "drosk/darts": {
    manticore_spine_front: item(bone, red)`
      ..........ed
      .........edb
      ........4cb.
      .......432..
      ...3..432...
      ...34432....
      ....432.....
      ...43221....
      ..4321.1....
      .3321.......
      .221........
    `,
    proiectile_web: item(white)`
      4....3....3
      .4.44433.3.
      ..4424332..
      .442442321.
      .424232231.
      34442423213
      .323232321.
      .332322121.
      ..2232211..
      .3.22111.2.
      3....2....2
    `,
  },
};
