import { Canvas } from "../canvas";
import { clear, palette, type Colour, type Ramp } from "../palette";
import { blank, darker, each, grid, lighter, over, shade, type Pictures } from "./drawing";
import { flat, mottled, noise, scattered, spread, stones, tile, wave } from "./patterns";

const { stone, redstone, dirt, sand, ochre, clay, grass, snow, ice, obsidian, straw, bone } = palette;

/** Bedded rock: short ledges, lit above and shadowed below. */
function rock(ramp: Ramp, seed: number): Canvas {
  const ledge = grid(ramp);
  return scattered(
    mottled(ramp, seed, 4, 8),
    seed,
    7,
    ledge`.3333. 122221 .111..`,
    ledge`343. .111`,
    ledge`333.. ..111`,
  );
}

function dunes(ramp: Ramp, seed: number): Canvas {
  const ripples = tile((x, y) => ramp[wave((y + x / 3 + wave(x / 16 + y / 16)) / (16 / 3)) > 0.45 ? 2 : 3]);
  return scattered(ripples, seed, 9, grid(ramp)`4`, grid(ramp)`2`, grid(ramp)`44`, grid(ramp)`1`);
}

const stoneTile = rock(stone, 8);
export const desertStone = rock(redstone, 13);
export const snowTile = scattered(flat(snow[3]), 5, 8, grid(snow)`.44. 2..2`, grid(snow)`444. .222`);

const dirtTile = scattered(
  mottled(dirt, 10, 8, 8),
  9,
  11,
  grid(dirt)`33. 211`,
  grid(dirt)`11`,
  grid(dirt)`43 11`,
  grid(dirt)`1. .1`,
);
const tuft = grid(grass);
const grassTile = scattered(
  flat(grass[2]),
  6,
  15,
  tuft`3.3 333 .1.`,
  tuft`.3 33`,
  tuft`4. 33 .1`,
  tuft`3.3 .3.`,
  tuft`1.1`,
);
const sandTile = dunes(sand, 6);
const desertSand = dunes(ochre, 12);
const wetDirt = dirtTile.map((colour) => darker(colour, 1));

/** The ragged edge of a cover that hangs over the side of a block of dirt. */
function fringe(cover: Canvas): Canvas {
  const lengths = [4, 5, 4, 3, 4, 6, 5, 4, 4, 3, 5, 4, 4, 6, 5, 3];
  return cover.map((colour, x, y) => {
    if (y === lengths[x]) return dirt[0];
    return y > lengths[x] ? clear : darker(colour, y === lengths[x] - 1 ? 1 : 0);
  });
}

const bootPrint = grid()`.##. #### #### ###. .##. .... .##. .##.`;
const bootPrints = blank().draw(bootPrint, 3, 1).draw(bootPrint, 9, 7);

function walked(ground: Canvas, sole: Colour): Canvas {
  return ground.map((colour, x, y) => {
    if (!bootPrints.get(x, y)) return bootPrints.get(x, y - 1) ? lighter(colour, 1) : colour;
    return sole;
  });
}

const furrows = (wetness: number) => {
  const clods = noise(7, 8, 8);
  return tile((x, y) => shade(dirt, [3, 2, 2, 1][y % 4] - wetness + (clods(x, y) - 0.5) * 1.5));
};

// Each ore has a shape of its own as well as a colour, so that it can be told by torchlight.
const ores = {
  coal: grid(palette.coal)`.332. 32211 .1100`,
  iron: grid(palette.redwood, palette.skin)`.ed. dcc3 cb32`,
  copper: grid(palette.copper, palette.cyan)`..443 44321 d21d.`,
  gold: grid(palette.gold)`443. 3322 .210`,
  mese: grid(palette.mese)`..44 .432 432. 21..`,
  diamond: grid(palette.diamond)`.43. 4432 3321 .21.`,
};

function vein(nugget: Canvas): Canvas {
  const nuggets = blank().draw(nugget, 3, 1).draw(nugget, 10, 4).draw(nugget, 1, 8).draw(nugget, 8, 11);
  nuggets.draw(new Canvas(2, 1, (x) => nugget.get(x + 1, 1)), 7, 8);
  return nuggets.map((colour, x, y) => colour || (nuggets.get(x, y - 1) && stone[0]));
}

const gravel = grid(stone, bone)`
  1331143113321132
  3221332132211321
  2210221011002210
  101cb10431143101
  431bba1322332211
  3210a11110221143
  1013321bb1101332
  11322211ba143221
  bb12101100332110
  ba10143113221132
  0133132210101322
  1322101101cb1210
  2221143211bba101
  1101332210aa1431
  4311221033111321
  3211110322101100
`;

const sandstone = tile((x, y) => {
  const bed = (y + (wave(x / 16 + (y > 3 && y < 12 ? 0.4 : 0)) > 0.3 ? 1 : 0)) % 8;
  return sand[[3, 3, 3, 2, 2, 2, 2, 1][bed]];
});
const beatenEarth = scattered(
  flat(dirt[3]),
  4,
  10,
  grid(dirt)`444`,
  grid(dirt)`22`,
  grid(dirt, stone)`ed 22`,
);

export const terrain: Pictures = {
  default: {
    default_stone: stoneTile,
    default_desert_stone: desertStone,
    default_dirt: dirtTile,
    default_grass: grassTile,
    default_grass_side: fringe(grassTile),
    default_grass_footsteps: walked(grassTile, grass[0]),
    default_snow: snowTile,
    default_snow_side: fringe(snowTile),
    default_sand: sandTile,
    default_desert_sand: desertSand,
    default_sandstone: scattered(sandstone, 2, 5, grid(sand)`44`, grid(sand)`333`),
    default_gravel: gravel,
    default_clay: scattered(
      flat(clay[2]),
      5,
      8,
      grid(clay)`.3333 33...`,
      grid(clay)`333. .111`,
      grid(clay)`33`,
    ),
    default_ice: scattered(
      tile((x, y) => ice[[0, 1, 2, 4, 9, 10].includes((x + y) % 16) ? 3 : 2]),
      8,
      3,
      grid(ice)`...4 ..4. .4.. 4...`,
      grid(ice)`.4 4.`,
    ),
    default_obsidian: stones(spread(14, 6), obsidian[0], obsidian[2], obsidian[1], obsidian[2]),
    default_cloud: scattered(flat(snow[4]), 3, 4, grid(snow)`3....3 233332 .2222.`),
    ...each(ores, (name, nugget) => ({ [`default_mineral_${name}`]: vein(nugget) })),
  },
  farming: {
    farming_soil: furrows(0),
    farming_soil_wet: furrows(1),
    farming_soil_wet_side: over(dirtTile, fringe(wetDirt)),
  },
  trail: {
    trail_grass_footprint: walked(grassTile, grass[0]),
    trail_dirt_footprint: walked(dirtTile, dirt[0]),
    trail_sand_footprint: walked(sandTile, sand[1]),
    trail_desert_sand_footprint: walked(desertSand, ochre[1]),
    trail_snow_footprint: walked(snowTile, snow[1]),
    trail_trailtop: beatenEarth,
    trail_trailside: over(dirtTile, fringe(beatenEarth)),
    trail_flat_wheat: scattered(
      flat(straw[1]),
      6,
      14,
      grid(straw)`......44 ...33343 333000.. 00......`,
      grid(straw)`2222.... 00022243 ....0033`,
    ),
    snow_snow: snowTile,
  },
};
