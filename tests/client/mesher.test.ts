import assert from "node:assert/strict";
import { test } from "node:test";
import { nodeQuads } from "../../client/src/meshing/forms";
import { Mesher } from "../../client/src/meshing/mesher";
import { neighbourhoodOf } from "../../client/src/meshing/neighbourhood";
import { positionSteps, quadLength, vertexLength } from "../../client/src/meshing/vertices";
import { Side } from "../../client/src/world/geometry";
import { unknownKind } from "../../client/src/world/kinds";
import type { World } from "../../client/src/world/world";
import { smallWorld, type Fill } from "./small_world";

const mesh = (world: World) =>
  new Mesher(world.kinds, new Map()).mesh(neighbourhoodOf(world, [0, 0, 0]), [0, 0, 0]);

function verticesOf(data: Int16Array) {
  return Array.from({ length: data.length / vertexLength }, (_, index) => {
    const vertex = data.subarray(index * vertexLength);
    const [x, y, z] = [0, 1, 2].map((axis) => vertex[axis] / positionSteps);
    return { x, y, z, shade: vertex[9] };
  });
}

// prettier-ignore
const culling: [what: string, fills: Fill[], solid: number, blended: number][] = [
  ["cubes hide the faces between them", [["stone", [4, 4, 4], [5, 5, 5]]], 24, 0],
  ["a cube in the next block hides a face", [["stone", [15, 4, 4], [16, 4, 4]]], 5, 0],
  ["glass hides glass but not stone", [["glass", [4, 4, 4], [5, 4, 4]], ["stone", [6, 4, 4]]], 9 + 6, 0],
  ["leaves keep their inner faces", [["leaves", [4, 4, 4], [5, 4, 4]]], 12, 0],
  ["stone hides a slab's bottom, not its top", [["stone", [4, 3, 4], [4, 5, 4]], ["slab", [4, 4, 4]]], 12 + 5, 0],
  ["source and flow are one body", [["water", [4, 4, 4]], ["water_flow", [5, 4, 4], [5, 4, 4], 7]], 0, 10],
  ["fences link with two bars each", [["fence", [4, 4, 4], [5, 4, 4]]], 2 * 3 * 6, 0],
];

for (const [what, fills, ...expected] of culling)
  test(what, () => {
    const { solid, blended } = mesh(smallWorld(...fills));
    assert.deepEqual([solid.length / quadLength, blended.length / quadLength], expected);
  });

test("no wall is drawn towards a block that has not arrived", () => {
  const world = smallWorld(["stone", [15, 4, 4]], ["water", [15, 8, 4]]);
  world.forget([1, 0, 0]);
  assert.deepEqual(
    Object.values(mesh(world)).map((data) => data.length / quadLength),
    [5, 5],
  );
});

test("a flow slopes down from its source without a gap", () => {
  const flows = [7, 6, 5].map((level, step): Fill => ["water_flow", [5 + step, 4, 4], undefined, level]);
  const surface = verticesOf(mesh(smallWorld(["water", [4, 4, 4]], ...flows)).blended).filter(
    ({ y }) => y > 3.5,
  );
  const heights = [4.5, 5.5, 6.5, 7.5].map((x) => [
    ...new Set(surface.filter((at) => at.x === x).map((at) => at.y)),
  ]);
  heights.forEach((atEdge, index) => {
    assert.equal(atEdge.length, 1);
    assert.ok(index === 0 || atEdge[0] < heights[index - 1][0]);
  });
});

test("the ground darkens at the foot of a wall", () => {
  const ground = verticesOf(
    mesh(smallWorld(["stone", [-1, 0, -1], [16, 0, 16]], ["stone", [16, 1, 0], [16, 1, 15]])).solid,
  );
  const shadeAt = (x: number) => ground.find((at) => at.x === x && at.y === 0.5 && at.z === 7.5)!.shade;
  assert.equal(shadeAt(14.5), 255);
  assert.ok(shadeAt(15.5) < 220);
});

test("each of the 24 facings puts the top and the front somewhere else", () => {
  const sides = Array.from({ length: 24 }, (_, facing) => {
    const quads = nodeQuads({ ...unknownKind, orientation: "facing" }, facing);
    return [quads[Side.top].side, quads[Side.front].side];
  });
  assert.equal(new Set(sides.map(String)).size, 24);
  assert.deepEqual(sides[1], [Side.top, Side.left]);
  assert.deepEqual(sides[4], [Side.back, Side.top]);
  assert.deepEqual(sides[12], [Side.right, Side.front]);
});
