import assert from "node:assert/strict";
import { test } from "node:test";
import { Bitmap, placeholder, type Rgba } from "../../client/src/media/bitmap";
import { evaluate } from "../../client/src/media/expression";

const colours: Record<string, Rgba> = {
  r: [255, 0, 0, 255],
  g: [0, 255, 0, 255],
  b: [0, 0, 255, 255],
  ".": [0, 0, 0, 0],
};

/** Rows of marks, with spaces between them. */
function drawn(marks: string): Bitmap {
  const rows = marks.split(" ");
  return Bitmap.painted(rows[0].length, rows.length, (x, y) => colours[rows[y][x]]);
}

const files: Record<string, Bitmap> = {
  "red.png": drawn("r"),
  "green.png": drawn("g"),
  "blue.png": drawn("b"),
  "flag.png": drawn("gb .."),
  "wide.png": drawn("rgb"),
};
const image = (expression: string) => evaluate(expression, (name) => files[name] ?? placeholder);

for (const [expression, expected] of [
  ["red.png^flag.png", "gb rr"],
  ["flag.png^at(1,1,red.png)", "gb .r"],
  ["flag.png^at(-1,1,wide.png)", "gb gb"],
  ["mirror(flag.png)", "bg .."],
  ["turn(90,wide.png)", "b g r"],
  ["turn(270,flag.png)", ".g .b"],
  ["clear(0,255,0,wide.png)", "r.b"],
  ["blue.png^lower(50,turn(180,red.png^flag.png))", "bb bg"],
])
  test(`${expression} draws ${expected}`, () => assert.deepEqual(image(expression), drawn(expected)));

test("a cube shows its top above its left and right sides", () => {
  const cube = image("cube(red.png,green.png,blue.png)");
  const lit = (u: number, v: number) => cube.sample(u, v).map(Math.sign);
  assert.deepEqual(lit(0.5, 0.2), [1, 0, 0, 1]);
  assert.deepEqual(lit(0.3, 0.6), [0, 1, 0, 1]);
  assert.deepEqual(lit(0.7, 0.6), [0, 0, 1, 1]);
  assert.deepEqual(lit(0.02, 0.02), [0, 0, 0, 0]);
});

test("what is malformed shows as a missing file", () => {
  for (const text of ["", "mirror(flag.png", "turn(x,flag.png)", "lower(flag.png)", "constructor(red.png)"])
    assert.equal(image(text), placeholder, text);
});
