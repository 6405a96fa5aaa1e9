import assert from "node:assert/strict";
import { test } from "node:test";
import { findTarget, type Candidate } from "../../client/src/player/pointing";
import type { Pointed } from "../../client/src/protocol";
import { smallWorld, type Fill } from "./small_world";

interface Scene {
  fills: Fill[];
  objects?: Candidate[];
  liquids?: boolean;
}

const at = (z: number): Pointed => ({ under: [0, 0, z], above: [0, 0, z - 1] });
const objectAt = (z: number): Candidate => ({ id: 7, box: [-0.3, 0, z - 0.3, 0.3, 1, z + 0.3] });
const stone: Fill = ["stone", [0, 0, 3]];

// prettier-ignore
const cases: [what: string, scene: Scene, expected: Pointed | undefined][] = [
  ["a face within the range is pointed at", { fills: [["stone", [0, 0, 4]]] }, at(4)],
  ["one beyond it is not", { fills: [["stone", [0, 0, 5]]] }, undefined],
  ["the ray passes over a slab and through water", { fills: [["slab", [0, 0, 1]], ["water", [0, 0, 2]], stone] }, at(3)],
  ["some items point at liquids", { fills: [["water", [0, 0, 2]], stone], liquids: true }, at(2)],
  ["an object before a node comes first", { fills: [stone], objects: [objectAt(2)] }, { object: 7 }],
  ["an object behind it does not", { fills: [stone], objects: [objectAt(4)] }, at(3)],
];

for (const [what, { fills, objects = [], liquids = false }, expected] of cases)
  test(what, () => {
    const target = findTarget(
      smallWorld(...fills),
      objects,
      { from: [0, 0.2, 0], direction: [0, 0, 1], range: 4 },
      liquids,
    );
    assert.deepEqual(target?.pointed, expected);
  });

test("a box that overhangs its cell is pointed at from above", () => {
  const target = findTarget(
    smallWorld(["bed", [0, 0, 0]]),
    [],
    { from: [0, 2, 1], direction: [0, -1, 0], range: 4 },
    false,
  );
  assert.deepEqual(target?.pointed, { under: [0, 0, 0], above: [0, 1, 0] });
});
