// Water, lava and fire. Every animation is a function of the phase of its loop.
import type { Canvas } from "../canvas";
import { clear, palette } from "../palette";
import { blank, grid, item, lighter, over, shade, standing, strip, type Pictures } from "./drawing";
import { nearestSite, noise, spread, tile, wave, type Point } from "./patterns";

const { water, flame, wood, bark, steel, stone, coal } = palette;

const ripples = noise(4, 3, 8);
const swell = noise(17, 4, 6);

function stillWater(phase: number): Canvas {
  return tile((x, y) => {
    const sway = wave(phase + y / 8) * 1.3;
    const height = ripples(x + sway, y) * 0.7 + swell(x - sway, y + wave(phase + 0.25)) * 0.3;
    return water[height > 0.62 ? 3 : height > 0.26 ? 2 : 1];
  });
}

const streaks = noise(9, 8, 2);

function flowingWater(phase: number): Canvas {
  return tile((x, y) => {
    const height = streaks(x, y - phase * 16 + x * 5) * 0.75 + swell(x, y - phase * 16) * 0.25;
    return water[height > 0.87 ? 4 : height > 0.58 ? 3 : height > 0.14 ? 2 : 1];
  });
}

const crustPlates = spread(7, 6);

/** Plates of cooler crust that circle slowly, with bright melt between them. */
function lava(phase: number, fall = 0): Canvas {
  const plates = crustPlates.map(([x, y], i): Point => [
    x + wave(phase + i / 3),
    y + wave(phase + i / 5) + fall,
  ]);
  return tile((x, y) => {
    const { lead } = nearestSite(plates, x, y);
    return flame[lead < 0.55 ? 3 : lead < 1.9 ? 2 : 1];
  });
}

const flicker = noise(3, 6, 3);

/** Tongues of flame that rise from the bottom edge; `height` says how tall they are in each column. */
function flames(phase: number, height: (x: number) => number): Canvas {
  return tile((x, y) => {
    const rise = 15 - y;
    const reach = height(x) * (0.55 + 0.6 * flicker(x + wave(phase + y / 12) * 0.7, y + phase * 16));
    return rise < reach ? shade(flame, 0.8 + Math.min(1, reach / 10) * (1 - rise / reach) * 3.9) : clear;
  });
}

const blaze = (phase: number) =>
  flames(phase, (x) => 15 - Math.abs(x - 7.5) ** 2 / 8 + 2.5 * wave(x / 5 - 0.25));

const torchFlames = [
  "..1. .12. .232 2342 2443 .33.",
  ".1.. .21. 232. 2432 3442 .33.",
  ".... .1.. .22. 2332 2442 .33.",
  "..1. ..2. 1231 2342 3443 .33.",
].map(grid(flame));

const torchParts = grid(wood, steel);
const floorTorch = blank().draw(torchParts`cddb .ba. .32. .31. .32. .31. .21. .21.`, 6, 8);
const ceilingTorch = blank().draw(
  torchParts`bccb.. .b.... b..... b..... b..... b..... b..... b..... b..... .bcddb ...ba. ...32. ...31. ...21.`,
  4,
  0,
);
// The wall is on the left.
const wallTorch = blank().draw(
  torchParts`...cddb ....ba. c..32.. bb32... b.31... .32.... .21.... 21.....`,
  0,
  7,
);

const lit = (torch: Canvas, left: number, top: number) =>
  strip(16, (phase) => over(torch, torchFlames[(phase * 16 + Math.floor(phase * 3)) % 4], left, top));

const logs = standing(grid(bark, wood, stone)`
  ....ed....de....
  ....c43..34c....
  .....243432.....
  ...3444321332...
  .ed43221124433de
  .dc211.00.1122cd
  DED1DDC.DED.CDDC
  CCBACBBACCBABCBA
`);

const furnaceFlame = item(flame)`
  ......1.......
  ......21......
  .....122......
  .....2221..1..
  ..1.12321..2..
  ..2123332.121.
  .122233322221.
  .123334332321.
  12233444333221
  12334444433321
  12334444443321
  .123444444321.
  ..1234444321..
  ...12333321...
`;

export const elements: Pictures = {
  default: {
    default_water: stillWater(0),
    default_water_source_animated: strip(16, stillWater),
    default_water_flowing_animated: strip(16, flowingWater),
    default_lava: lava(0),
    default_lava_source_animated: strip(16, lava),
    default_lava_flowing_animated: strip(16, (phase) => lava(phase, phase * 16)),
    default_torch_on_floor: item(wood, steel, flame)`
      ...B..
      ..BC..
      .BCDC.
      .CDEDB
      BDEEDC
      .CEED.
      .cddb.
      ..ba..
      ..32..
      ..31..
      ..32..
      ..31..
      ..21..
      ..21..
    `,
    default_torch_on_floor_animated: lit(floorTorch, 6, 2),
    default_torch_on_ceiling_animated: lit(ceilingTorch, 6, 3),
    default_torch_animated: lit(wallTorch, 3, 1),
    default_furnace_fire_fg: furnaceFlame,
    default_furnace_fire_bg: furnaceFlame.map((colour) => colour && coal[flame.includes(colour) ? 3 : 1]),
  },
  campfire: {
    CampFire_off: logs,
    CampFire: strip(24, (phase) => {
      const fire = flames((phase * 3) % 1, (x) => 15 - Math.abs(x - 7.5) * 2.2);
      const glowingLogs = logs.map((colour, _, y) => (y < 11 ? clear : colour));
      return blank().draw(fire, 0, -2).draw(glowingLogs);
    }),
  },
  trail: {
    trail_water_source_animated: strip(16, (phase) =>
      stillWater(phase).map((colour, x, y) => {
        const radius = Math.hypot(x - 7.5, y - 7.5);
        return radius < 8 && wave(radius / 4 - phase * 2) > 0.7
          ? lighter(colour, radius < 5 ? 2 : 1)
          : colour;
      }),
    ),
  },
  "support/fire": { fire_basic_flame: blaze(0), fire_basic_flame_animated: strip(8, blaze) },
};
