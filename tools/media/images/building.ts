// Blocks that are made, not found.
import { Canvas } from "../canvas";
import { clear, palette, white, type Ramp } from "../palette";
import { blank, each, grid, item, over, shade, transposed, type Pictures } from "./drawing";
import {
  bricks,
  depth,
  flat,
  framed,
  mottled,
  noise,
  planks,
  scattered,
  spread,
  stones,
  tile,
  wave,
} from "./patterns";
import { desertStone, snowTile } from "./terrain";

const { stone, redstone, sand, brick, bone, snow, grass, wood, redwood, bark, steel, ice, obsidian } =
  palette;
const { red, orange, yellow, green, cyan, blue, violet, pink, black, grey, coal, mese, diamond } = palette;

export const dyes = { red, orange, yellow, green, blue, violet, black, grey, white: palette.white };

export const cobble = grid(stone)`
  0344310034443100
  3433321343332210
  3332221333222210
  2222211222222110
  0111100011111003
  3100344310000343
  2213433321034333
  2213332221033222
  1112222211022221
  0000111110001110
  0344300003443000
  3433321034333210
  3332221033322210
  3222211022222110
  0211110001111103
  0000003300000002
`.map((colour, x, y) => (colour === stone[0] && (x + y) % 3 === 0 ? stone[1] : colour));

const moss = noise(12, 6, 6);
const mossyCobble = cobble.map((colour, x, y) => {
  const level = stone.indexOf(colour);
  return moss(x, y) > (level < 2 ? 0.42 : 0.7) ? grass[Math.min(level, 2)] : colour;
});

/** A polished plate with a slanting sheen and a rivet in each corner. */
function plate(ramp: Ramp): Canvas {
  const sheen = tile((x, y) => ramp[[9, 10, 11, 13].includes(x + y) ? 4 : x + y < 18 ? 3 : 2]);
  const image = framed(sheen, ramp);
  for (const x of [2, 12]) for (const y of [2, 12]) image.draw(grid(ramp)`42 10`, x, y);
  return image;
}

/** A table-cut gem: four slopes around a flat face. */
function cutGem(ramp: Ramp): Canvas {
  return tile((x, y) => {
    if (depth(x, y) > 3) return ramp[x + y === 12 || x + y === 13 || x + y === 16 ? 4 : 3];
    if (depth(x, y) === 0) return ramp[1];
    if (x === y || x + y === 15) return ramp[x + y > 15 ? 2 : 4];
    return ramp[x + y < 15 ? (y < x ? 4 : 3) : y < x ? 2 : 1];
  });
}

function pane(frame: Ramp, glint: Ramp): Canvas {
  const glints = blank().draw(grid(glint)`...4. ..4.. .4..3 4..3. ..3..`, 2, 2);
  return framed(glints.draw(grid(glint)`.3 3.`, 11, 11), frame);
}

function knitted(ramp: Ramp): Canvas {
  const stitch = grid(ramp)`3223 3332 2332 1221`;
  return tile((x, y) => stitch.get(x % 4, y % 4));
}

/** Track, given how far across it a pixel lies and how far along. */
function track(place: (x: number, y: number) => [across: number, along: number]) {
  const sleepers = tile((x, y) => {
    const [across, along] = place(x, y);
    return across >= 1 && across < 15 ? [clear, wood[2], wood[1], clear][Math.floor(along) % 4] : clear;
  });
  const shades: Record<number, number> = { 3: steel[3], 4: steel[1], 11: steel[3], 12: steel[1] };
  return { sleepers, rails: tile((x, y) => shades[Math.floor(place(x, y)[0])] ?? clear) };
}

const straight = track((x, y) => [x, y]);
// Joins the bottom edge to the right one.
const bend = track((x, y) => [
  16 - Math.hypot(15.5 - x, 15.5 - y),
  (Math.atan2(15.5 - y, 15.5 - x) * 32) / Math.PI,
]);
const straightTrack = over(straight.sleepers, straight.rails);
const crossRails = transposed(straight.rails);
const branch = crossRails.map((colour, x) => (x > 12 ? colour : clear));

const ladder = tile((x, y) => {
  const post = [wood[3], wood[1]][x - 2] ?? [wood[3], wood[1]][x - 12];
  if (post) return y % 4 === 1 && post === wood[3] ? bark[1] : post;
  return x > 0 && x < 15 ? [clear, wood[4], wood[2], clear][y % 4] : clear;
});

const tabby = framed(
  tile((x, y) => orange[(x + Math.round(wave(y / 9))) % 5 === 2 && y < 11 ? 1 : y > 12 ? 4 : 3]),
  orange,
);

const catFace = grid(orange, pink, green, bone)`
  1111333333331111
  1cc1331331331cc1
  1dc3331331333cd1
  1333333113333331
  3333333333333332
  333DD333333DD332
  13D*#D3333D*#D11
  33D##D3333D##D32
  113CC339933CC311
  3333339cc9333332
  8883399bb9933888
  3333959559593332
  8839995995999388
  3339999999999332
  2333999999993321
  1222288888822211
`;

const catTail = grid(orange, bone)`
  ..000..
  .0eee0.
  0ed000.
  0110...
  0330...
  01130..
  .03110.
  ..0330.
  ..0110.
  .0330..
  ..00...
`;

const rainbow = [red, orange, yellow, green, cyan, blue, violet, pink];
const rainbowBands = tile((x, y) => {
  const row = (y + 16 + Math.round(wave(x / 16))) % 16;
  return shade(rainbow[Math.floor(row / 2)], 3 - (row % 2));
});

export const building: Pictures = {
  default: {
    default_cobble: cobble,
    default_mossycobble: mossyCobble,
    default_stone_brick: bricks(mottled(stone, 6), 16, 8, stone[0]),
    default_desert_stone_brick: bricks(desertStone, 16, 8, redstone[0]),
    default_sandstone_brick: bricks(mottled(sand, 3), 8, 8, sand[0]),
    default_brick: bricks(mottled(brick, 8, 4, 4), 8, 4, bone[1]),
    default_wood: planks(wood),
    default_junglewood: planks(redwood),
    default_glass: pane(ice, ice),
    default_obsidian_glass: pane(obsidian, violet),
    default_coal_block: framed(stones(spread(2, 7), coal[0], coal[2], coal[1], coal[2]), coal),
    ...each({ steel, copper: palette.copper, bronze: palette.bronze, gold: palette.gold }, (name, ramp) => ({
      [`default_${name}_block`]: plate(ramp),
    })),
    default_diamond_block: cutGem(diamond),
    default_mese_block: framed(stones(spread(9, 5), mese[1], mese[3], mese[2], mese[3]), mese),
    default_rail: straightTrack,
    default_rail_curved: over(bend.sleepers, bend.rails),
    default_rail_t_junction: over(straightTrack, branch),
    default_rail_crossing: over(straightTrack, crossRails),
    default_ladder: ladder,
    default_fence: item(wood)`
      ..4........4..
      .432......432.
      .432......432.
      33323333333323
      21321222221321
      .332......332.
      .322......322.
      .332......332.
      33323333333323
      21321222221321
      .332......332.
      .322......322.
      .221......221.
    `,
    default_nc_front: catFace,
    default_nc_side: tabby,
    default_nc_back: over(framed(flat(orange[3]), orange), catTail, 5, 2),
    default_nc_rb: scattered(rainbowBands, 4, 3, new Canvas(1, 1, () => white)),
  },
  snow: { snow_snow_brick: bricks(snowTile, 8, 8, snow[1]) },
  "support/wool": each(dyes, (name, ramp) => ({ [`wool_${name}`]: knitted(ramp) })),
};
