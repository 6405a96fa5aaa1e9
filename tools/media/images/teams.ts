import { Canvas } from "../canvas";
import { palette, type Ramp } from "../palette";
import { blank, each, grid, item, mirrored, type Pictures } from "./drawing";

const { red, green, blue, gold, wood, flame } = palette;

// Each colour has an emblem too, for players who cannot tell red from green.
const banners = {
  red: { cloth: red, emblem: "4.44.4 444444 343343 333333" },
  green: { cloth: green, emblem: "..44.. .4443. 444333 ..22.." },
  blue: { cloth: blue, emblem: ".4..4. 4.43.3 .4..3. 3.33.3" },
};

/** Seen from the front, the cloth covers the top left 12 by 8 pixels and the pole the next column. */
function flag(cloth: Ramp, emblem: string): Canvas {
  const folds = [2, 3, 3, 2, 2, 1, 2, 2, 3, 2, 2, 1];
  return blank()
    .fill(0, 0, 12, 8, (x, y) =>
      x === 0 ? gold[2 + (y % 2)] : cloth[y === 7 ? 1 : folds[(x + (y >> 2)) % 12]],
    )
    .draw(grid(gold)(emblem), 3, 2)
    .fill(12, 0, 1, 16, (_, y) => (y === 0 ? gold[3] : wood[2]));
}

/** A ribbon, plain and dark in the middle because text is written on it. */
function ribbon(ramp: Ramp): Canvas {
  return new Canvas(160, 16, (x, y) => {
    const fromEnd = Math.min(x, 159 - x) + Math.abs(y - 7.5) / 2;
    if (y === 0 || y === 15) return ramp[y === 0 ? 3 : 0];
    return ramp[fromEnd < 12 && fromEnd % 4 < 2 ? 2 : 1];
  });
}

export const teams: Pictures = {
  "devaririvaveza/ctf": {
    ...each(banners, (colour, { cloth, emblem }) => ({
      [`flag_${colour}`]: flag(cloth, emblem),
      [`flag_${colour}2`]: mirrored(flag(cloth, emblem)),
    })),
    diplo_war: ribbon(red),
    diplo_peace: ribbon(blue),
    diplo_alliance: ribbon(palette.leaf),
  },
  "devaririvaveza/ctf_turret": {
    bullet: item(flame)`
      ....2222....
      ..22333322..
      .2334444322.
      .234***4432.
      234*****4321
      234*****4321
      2344***44321
      223444443221
      .2234443221.
      .1223332211.
      ..11222211..
      ....1111....
    `,
  },
};
