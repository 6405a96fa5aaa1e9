// What is drawn on the screen or floats in the world to tell the player something.
import { Canvas } from "../canvas";
import { clear, ink, palette, withAlpha, type Ramp } from "../palette";
import { blank, each, item, mirrored, numbered, outlined, type Pictures } from "./drawing";
import { drumstick } from "./food";
import { depth, tile } from "./patterns";

const { red, bronze, steel, ice, coal, wood, bark, gold, green, yellow, grey, flame, blue, stone } = palette;

const heart = item(red)`
  ..333....332..
  .34433..33322.
  34*43333322221
  34433332222221
  33333222222221
  23322222222211
  .222222222211.
  ..2222222211..
  ...22222211...
  ....222211....
  .....2211.....
  ......11......
`;

const shield = item(steel, blue)`
  44..4443..32
  444443333322
  43eeddccbb21
  43edddccbb21
  43ddd43cbb21
  43ddd21cbb21
  33ddddccbb11
  .33dddcbb11.
  .323ddcb211.
  ..323cb211..
  ...322211...
  .....11.....
`;

const bubble = item(ice)`
  ...33332..
  ..3111112.
  .31**11112
  31*4111111
  31*1111112
  3111111112
  3111111312
  2111113412
  .21113312.
  ..222222..
`;

/** The dark socket that an icon leaves in its bar. */
const emptied = (icon: Canvas) =>
  icon.map((colour, x, y) => {
    const inside = icon.get(x - 1, y) && icon.get(x + 1, y) && icon.get(x, y - 1) && icon.get(x, y + 1);
    return colour && coal[inside ? 3 : 0];
  });

/** A square of rings, from the outside in, each a ramp and a shade that is lit on its upper left. */
function rings(side: number, middle: number, ...layers: [Ramp, number][]): Canvas {
  return new Canvas(side, side, (x, y) => {
    const layer = layers[Math.min(x, y, side - 1 - x, side - 1 - y)];
    return layer ? layer[0][layer[1] + (x + y < side - 1 ? 1 : 0)] : middle;
  });
}

const slot = rings(24, withAlpha(ink, 170), [bark, 0], [wood, 1]);
const hotbarSlots = 8;

function gauge(level: number): Canvas {
  const ramp = level > 12 ? green : level > 6 ? yellow : red;
  return new Canvas(62, 5, () => ink)
    .fill(1, 1, 60, 3, coal[3])
    .fill(1, 1, level * 3, 3, (_, y) => ramp[4 - y]);
}

const pointer = (ramp: Ramp) => item(ramp)`
  ......4......
  ......44.....
  ......434....
  44444443334..
  433333333332.
  4333333333221
  322222222221.
  11111122221..
  ......221....
  ......21.....
  ......1......
`;

/** A region's corner: open in the middle, so that the node inside stays in sight. */
function marker(ramp: Ramp, digit: string): Canvas {
  const frame = tile((x, y) => {
    const nearCorner = Math.min(x, 15 - x) < 4 && Math.min(y, 15 - y) < 4;
    if (depth(x, y) === 0) return ramp[nearCorner ? 4 : 2];
    return depth(x, y) === 1 && nearCorner ? ramp[1] : clear;
  });
  return frame.draw(item(ramp)(digit));
}

export const signals: Pictures = {
  hud: {
    ...each({ heart, hunger: drumstick(bronze), armor: shield }, (bar, icon) => ({
      [`hud_${bar}_fg`]: icon,
      [`hud_${bar}_bg`]: emptied(icon),
    })),
    hud_air_fg: bubble,
    hud_hotbar: new Canvas(slot.width * hotbarSlots, slot.height, (x, y) => slot.get(x % slot.width, y)),
    hud_hotbar_selected: rings(24, clear, [gold, 1], [gold, 3]),
  },
  gauges: numbered("", 0, 20, gauge),
  plimm: {
    ...each({ "": gold, _press: green, _inactive: palette.darkGrey }, (state, ramp) => ({
      [`plimm_next${state}`]: pointer(ramp),
      [`plimm_previous${state}`]: mirrored(pointer(ramp)),
    })),
    plimm_craft_arrow: pointer(grey),
    plimm_method_normal: outlined(
      blank().fill(1, 1, 13, 13, (x, y) =>
        x % 4 && y % 4 ? bark[y % 4 === 1 ? 0 : 1] : wood[x + y < 13 ? 4 : 3],
      ),
    ),
    plimm_method_cooking: item(stone, flame, steel)`
      ...C..C..C..
      ..C..C..C...
      ............
      EDDDDDCCCCBB
      .2332222110.
      .2322222110.
      .2222221110.
      ..11111100..
      ...c..b..c..
      ..cdbcdcbdc.
      ..cedcedcec.
    `,
  },
  brannok: {
    brannok_pos1: marker(flame, "..44. .444. 4444. ..44. ..44. ..33. ..33. 333333"),
    brannok_pos2: marker(palette.diamond, ".4444. 44..44 ....44 ...44. ..33.. .33... 33.... 333333"),
  },
  "drosk/dragon": { invisible: blank() },
};
