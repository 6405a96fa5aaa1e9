import { Canvas } from "../canvas";
import { palette, type Ramp, white } from "../palette";
import { blank, each, grid, item, mirrored, mix, type Pictures } from "./drawing";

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

/** A ribbon, plain and pale in the middle because dark text is written on it. */
function ribbon(ramp: Ramp): Canvas {
  return new Canvas(160, 16, (x, y) =>
    x === 0 || x === 159 || y === 0 || y === 15 ? ramp[2] : mix(ramp[4], white, y === 1 ? 0.6 : 0.35),
  );
}

export const teams: Pictures = {
  "devaririvaveza/ctf": {
    ...each(banners, (colour, { cloth, emblem }) => ({
      [`flag_${colour}`]: flag(cloth, emblem),
      [`flag_${colour}2`]: mirrored(flag(cloth, emblem)),
    })),
    flag_item: item(palette.white, wood, gold)`
      .E............
      .dC4443..4443.
      .dC4443324433.
      .dC4433324332.
      .dC4333223332.
      .dC3333223322.
      .dC3322112221.
      .db....11.....
      .db...........
      .db...........
      .db...........
      .db...........
      .db...........
      dcba..........
    `,
    diplo_war: ribbon(red),
    diplo_peace: ribbon(blue),
    diplo_alliance: ribbon(green),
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
