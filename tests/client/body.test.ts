import assert from "node:assert/strict";
import { test } from "node:test";
import { Body, physicsSeconds } from "../../client/src/player/body";
import type { Key } from "../../client/src/protocol";
import type { Vec3 } from "../../client/src/world/geometry";
import type { World } from "../../client/src/world/world";
import { smallWorld, type Fill } from "./small_world";

const floor: Fill = ["stone", [-3, -1, -3], [3, -1, 8]];
const wall: Fill = ["stone", [-3, 0, 8], [3, 9, 8]];

/** Starts on the floor at the origin, looking along +z, and gives every place on the way. */
function path(world: World, keys: Key[], seconds: number, from: Vec3 = [0, -0.5, 0]): Vec3[] {
  const body = new Body(world);
  body.place(from);
  return Array.from({ length: Math.round(seconds / physicsSeconds) }, () => {
    body.step(new Set(keys), 0);
    return body.position;
  });
}

const rounded = (point: Vec3) => point.map((value) => Math.round(value * 100) / 100 + 0);

// prettier-ignore
const walks: [what: string, fills: Fill[], keys: Key[], end: Vec3][] = [
  ["a wall stops a walk", [["stone", [0, 0, 2]]], ["forward"], [0, -0.5, 1.2]],
  ["a slab is stepped onto", [["slab", [0, 0, 2], [0, 0, 7]]], ["forward"], [0, 0, 7.2]],
  ["a slab under a low roof is not", [["slab", [0, 0, 2]], ["stone", [0, 2, 2]]], ["forward"], [0, -0.5, 1.2]],
  ["an upturned slab is too high", [["slab", [0, 0, 2], undefined, 20]], ["forward"], [0, -0.5, 1.2]],
  ["a body walks out of a node that it is in", [["stone", [0, 0, 0]]], ["forward"], [0, -0.5, 7.2]],
];

for (const [what, fills, keys, end] of walks)
  test(what, () => assert.deepEqual(rounded(path(smallWorld(floor, wall, ...fills), keys, 3).at(-1)!), end));

test("a jump clears one node and not one and a half", () => {
  const highest = Math.max(...path(smallWorld(floor), ["jump"], 2).map(([, y]) => y + 0.5));
  assert.ok(highest > 1.1 && highest < 1.3, `${highest}`);
});

test("a sneaking body stops at the edge", () => {
  const [x, y] = path(smallWorld(floor), ["right", "sneak"], 5).at(-1)!;
  assert.ok(x > 3.5 && y === -0.5, `${x} ${y}`);
});

test("the longest fall does not pass through a slab", () => {
  assert.equal(rounded(path(smallWorld(["slab", [0, -15, 0]]), [], 3, [0, 29, 0]).at(-1)!)[1], -15);
});

test("a body waits in a block that has not arrived, and stands on one", () => {
  const world = smallWorld();
  world.forget([0, -1, 0]);
  assert.deepEqual(path(world, ["forward"], 1, [4, -8, 4]).at(-1), [4, -8, 4]);
  assert.deepEqual(rounded(path(world, [], 1, [4, 3, 4]).at(-1)!), [4, -0.5, 4]);
});

test("a ladder holds a body, and is climbed with jump", () => {
  const world = smallWorld(floor, ["ladder", [0, 0, 0], [0, 9, 0]]);
  assert.equal(path(world, [], 1, [0, 4, 0]).at(-1)![1], 4);
  assert.equal(rounded(path(world, ["jump"], 1).at(-1)!)[1], 2.5);
});

test("a swimmer gets out onto a bank one node above the water", () => {
  const world = smallWorld(floor, wall, ["water", [-3, 0, -3], [3, 3, 2]], ["stone", [-3, 0, 3], [3, 4, 7]]);
  assert.ok(path(world, ["forward", "jump"], 5).at(-1)![2] > 5);
});

test("a web slows a walk and a fall", () => {
  const world = smallWorld(["web", [0, 0, 0], [0, 5, 5]]);
  const [, y, z] = path(world, ["forward"], 2, [0, 3, 0]).at(-1)!;
  assert.ok(y > 2.5 && y < 3 && z > 0.5 && z < 1, `${y} ${z}`);
});
