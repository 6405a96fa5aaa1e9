import assert from "node:assert/strict";
import { test } from "node:test";
import { Bitmap, placeholder, type Rgba } from "../../client/src/media/bitmap";
import { evaluate, largestEdge } from "../../client/src/media/expression";

const colours: Record<string, Rgba> = {
  r: [255, 0, 0, 255],
  g: [0, 255, 0, 255],
  b: [0, 0, 255, 255],
  h: [0, 255, 0, 128],
  m: [127, 128, 0, 255],
  q: [0, 255, 0, 192],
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
  "half.png": drawn("h"),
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
  ["red.png^half.png", "m"],
  ["half.png^half.png^at(0,0,red.png^half.png)", "m"],
  ["half.png^half.png", "q"],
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

test("a picture as large as the bound allows still composes", () => {
  const widest = image(`at(${largestEdge - 2},0,flag.png)`);
  assert.deepEqual([widest.width, widest.height], [largestEdge, 2]);
  assert.deepEqual(widest.get(largestEdge - 1, 0), colours.b);
});

test("an expression that asks for too large a picture, or too much work, shows the stand-in at once", () => {
  for (const text of [
    "at(20000,20000,flag.png)",
    `at(${largestEdge - 1},0,flag.png)`,
    "turn(90,at(0,5000,red.png))",
    "flag.png^at(1,-99999999999,red.png)",
    "red.png^at(400,400,red.png)^at(0,0,at(400,400,red.png))",
    Array(100).fill("mirror(at(100,100,red.png))").join("^"),
    "cube(" + Array(3).fill("cube(cube(red.png,red.png,red.png),red.png,red.png)").join(",") + ")",
    "mirror(".repeat(2000) + "red.png" + ")".repeat(2000),
    "mirror(".repeat(100000) + "red.png" + ")".repeat(100000),
  ]) {
    const started = performance.now();
    assert.equal(image(text), placeholder, text.slice(0, 60));
    assert.ok(performance.now() - started < 500, text.slice(0, 60));
  }
});
