import type { Canvas } from "../canvas";
import { clear, palette, type Ramp } from "../palette";
import { blank, grid, item, numbered, plant, shade, type Pictures } from "./drawing";
import { depth, noise, scattered, tile, wave } from "./patterns";

const { bark, redwood, wood, leaf, jungle, grass, straw, bone, red, orange, yellow, blue, violet, brown } =
  palette;

/** Ridges that wander a little as they run up the trunk. */
function trunk(ramp: Ramp, seed: number): Canvas {
  const wander = noise(seed, 4, 2);
  const weathering = noise(seed + 1, 8, 3);
  return tile((x, y) => {
    const ridge = [1, 3, 2, 2][Math.floor(x + wander(x, y) * 3) % 4];
    return shade(ramp, ridge + (weathering(x, y) - 0.5) * 1.6);
  });
}

function rings(heart: Ramp, rind: Ramp): Canvas {
  return tile((x, y) => {
    const radius = (Math.abs(x - 7.5) ** 3 + Math.abs(y - 7.5) ** 3) ** (1 / 3);
    if (depth(x, y) === 0 || radius > 7.8) return rind[(x * 3 + y * 5) % 7 < 3 ? 1 : 2];
    return heart[[1, 3, 4, 2, 4, 2, 4, 3][Math.floor(radius)]];
  });
}

function foliage(ramp: Ramp, seed: number, ...sprays: string[]): Canvas {
  const gaps = noise(seed, 8, 8);
  const shadows = tile((x, y) => (gaps(x, y) > 0.55 ? clear : ramp[1]));
  return scattered(shadows, seed, 18, ...sprays.map(grid(ramp)));
}

/** Where a blade is rooted, its share of the plant's height, and how far its tip leans. */
type Blade = readonly [root: number, share: number, lean: number];

const meadowBlades: Blade[] = [
  [2, 0.55, -2],
  [13, 0.6, 2],
  [6, 0.9, -2],
  [9, 1, 1],
  [4, 0.75, -2],
  [11, 0.8, 3],
  [7, 0.65, 0],
  [10, 0.4, 1],
  [5, 0.35, -1],
];

const cropStalks: Blade[] = [
  [2, 0.85, -1],
  [6, 1, -1],
  [9, 0.8, 0],
  [13, 0.95, 1],
];

/** Blades that darken towards the ground, each with `tip` on its end. */
function blades(ramp: Ramp, shapes: Blade[], height: number, tip?: Canvas): Canvas {
  const image = blank();
  shapes.forEach(([root, share, lean], i) => {
    const length = Math.max(1, Math.round(height * share));
    const column = (step: number) => root + Math.round(lean * (step / length) ** 2 * Math.min(1, height / 9));
    for (let step = 0; step < length; step++)
      image.set(column(step), 15 - step, shade(ramp, 1 + (i % 2) * 0.7 + (step / length) * 2.4));
    if (tip) image.draw(tip, column(length - 1) - Math.floor(tip.width / 2), 16 - length);
  });
  return image;
}

function wheat(stage: number): Canvas {
  const ramp = stage > 6 ? straw : grass;
  const ears = [
    grid(grass)`.4. 43. .32`,
    grid(grass, straw)`.e. 4d. .d3 43. .2.`,
    grid(straw, grass)`.3. 3d. .32 d2. .2.`,
    grid(straw)`.4. 432 342 431 342 .21`,
  ];
  const undergrowth = blades(ramp, meadowBlades, Math.min(stage, 6));
  return undergrowth.draw(blades(ramp, cropStalks, Math.min(16, 1 + stage * 2), ears[stage - 5]));
}

function cotton(stage: number): Canvas {
  const height = [2, 5, 7, 9, 11, 12, 13, 14][stage - 1];
  const image = blades(stage > 6 ? bark : leaf, [[7, 1, 0]], height);
  if (stage === 1) return image.draw(grid(leaf)`43.43 .232.`, 5, 13);

  const [leftLeaf, rightLeaf] = [grid(leaf)`.43.. 3322. ..111`, grid(leaf)`..43. .3322 111..`];
  for (let y = 13; y >= 16 - height; y -= 3) {
    if (stage > 3 && y > 8) image.draw(leftLeaf, 0, y - 2).draw(rightLeaf, 10, y - 3);
    image.draw(leftLeaf, 2, y).draw(rightLeaf, 8, y - 1);
  }
  const boll = [
    grid(grass)`4 3`,
    grid(yellow)`43 32`,
    grid(palette.white, brown)`43 cb`,
    grid(palette.white, brown)`.43. 4443 3432 .cb.`,
  ][stage - 5];
  if (boll)
    image
      .draw(boll, 6, 14 - height)
      .draw(boll, 1, 6)
      .draw(boll, 11, 4)
      .draw(boll, 9, 9);
  return image;
}

const papyrus = tile((x, y) => {
  const reed = [2, 7, 12].findIndex((left) => x === left || x === left + 1);
  if (reed < 0) return clear;
  const lit = x % 5 === 2 ? 1 : 0;
  return (y + reed * 3) % 8 === 0 ? straw[2 + lit * 2] : grass[2 + lit * 2 - (reed % 2)];
})
  .draw(grid(grass)`..3 .3. 2..`, 4, 5)
  .draw(grid(grass)`3. 3. .2`, 0, 10)
  .draw(grid(grass)`..3 33. 2..`, 9, 10)
  .draw(grid(grass)`.3 3. 2.`, 14, 0);

const cactusSide = tile((x, y) => {
  const spine = x % 4 === 1 && (y + (x % 8 === 1 ? 0 : 4)) % 8;
  if (spine === 2) return bone[4];
  return leaf[spine === 3 ? 1 : [3, 4, 3, 1][x % 4]];
});

const cactusTop = tile((x, y) => {
  const radius = Math.hypot(x - 7.5, y - 7.5);
  const rib = wave((Math.atan2(y - 7.5, x - 7.5) * 4) / Math.PI + 0.25);
  if (radius < 1) return bone[3];
  return depth(x, y) === 0 ? leaf[2] : shade(leaf, 3 + (radius < 2.5 ? 1 : rib));
});

export const plants: Pictures = {
  default: {
    default_tree: trunk(bark, 2),
    default_tree_top: rings(wood, bark),
    default_jungletree: scattered(trunk(redwood, 7), 3, 3, grid(jungle)`.3 32 2. 21 .1`),
    default_jungletree_top: rings(redwood, bark),
    default_leaves: foliage(leaf, 5, ".33. 3322 .210", "43. 332 .20", ".32 321 10."),
    default_jungleleaves: foliage(jungle, 8, "33.. 2332 .221 ..10", "..43 .332 221. 10..", "3. 32 21 .0"),
    default_cactus_side: cactusSide,
    default_cactus_top: cactusTop,
    default_papyrus: papyrus,
    ...numbered("default_grass_", 1, 5, (stage) => blades(grass, meadowBlades, 2 + stage * 2.4)),
    default_junglegrass: blades(leaf, cropStalks, 13, grid(jungle)`.4. 343 .3. 323 .2. 2.2`).draw(
      blades(jungle, meadowBlades, 16),
    ),
    default_sapling: plant(leaf, bark)`
      .....443.....
      ....44332....
      ....33321....
      .43..321..43.
      4432..d..4332
      33321.d.43321
      .221d.d.d221.
      .....ddc.....
      ..43..d......
      .4332.dc.33..
      ..21dddcd321.
      ......dc.21..
      ......dc.....
      .....ddcb....
    `,
    default_junglesapling: plant(jungle, redwood)`
      ...443...443...
      .443332.433332.
      4322.13432.1221
      32...4433....11
      2..443d3332....
      ..4321d.2321...
      ..32..d..221...
      ..2...dc..1....
      ......dc.......
      ..33..ec.33....
      .3.22.dc22.2...
      ......ec.......
      ......dc.......
      .....dccb......
    `,
    default_dry_shrub: plant(wood)`
      ......3.......
      ..3...3...3...
      ..2..2...3..3.
      3..2.2...2.2..
      .22.22..2.2...
      ...2.1..21...3
      ....11.21..22.
      .32..1.1.11...
      ...11.111.....
      .....111......
      ......10......
    `,
    default_apple: item(red, leaf, bark)`
      ......C.dd.
      .....CCdec.
      ..332C122..
      .344322222.
      34*43222221
      34432222221
      33322222221
      23222222211
      .222222211.
      .122222111.
      ..111.111..
    `,
  },
  farming: { ...numbered("farming_wheat_", 1, 8, wheat), ...numbered("farming_cotton_", 1, 8, cotton) },
  flowers: {
    flowers_dandelion_yellow: plant(leaf, yellow, orange)`
      ...d.e.d..
      ...deeed..
      ..deeDedc.
      ...dDCDc..
      ..cddDdcb.
      ....cbb...
      .....3....
      .4...3...3
      .33..3..32
      ..33.2.32.
      ..3232321.
      ....221...
    `,
    flowers_dandelion_white: plant(leaf, palette.white, straw)`
      ....eee...d
      ...eeded...
      ..eedeedc..
      ..edeCdec..
      ..eeddcdc..
      ...dcdcb...
      ....c3b....
      .....3.....
      .....3.....
      ..4..3..3..
      ..33.2.32..
      ...33232...
      ....221....
    `,
    flowers_rose: plant(leaf, red)`
      ....dedc..
      ...debbdc.
      ...dbdcbc.
      ...cdbbcb.
      ....cccb..
      ....2321..
      .....3..43
      .43..3.332
      .332.3221.
      ..2123....
      .....32...
      .....2....
      .....2....
    `,
    flowers_tulip: plant(leaf, orange)`
      ...e.d.c..
      ...edecc..
      ...edecb..
      ...ddcdb..
      ....ccb...
      .....3....
      .4...3....
      .43..3...3
      .33..3..32
      ..33.3.322
      ..32.2.32.
      ...32221..
      ....221...
    `,
    flowers_geranium: plant(leaf, blue, yellow)`
      ......ed....
      .....edEd...
      ..ed..dcb...
      .edEd.3..ed.
      ..dcb.3.edEd
      ...3..3..dcb
      ....3.3..3..
      .....33.3...
      ..43..32....
      .4332.2.433.
      ..21222221..
      ......2.....
    `,
    flowers_viola: plant(leaf, violet, yellow)`
      .ee.dd......
      .edcdc..ed.d
      ..cEb...dcdc
      .ddbcc...Eb.
      ..dcb...dcb.
      ...3....3...
      .43.3..3.43.
      .332.32.332.
      ..21222221..
    `,
  },
};
