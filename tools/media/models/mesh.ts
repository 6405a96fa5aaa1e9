import { Vector3 } from "three";
import { faceAxes, isSheet, type Layout } from "./layout";
import type { Bone } from "./skeleton";

export interface Geometry {
  positions: number[];
  normals: number[];
  uvs: number[];
  indices: number[];
}

const corners = [
  [0, 0],
  [0, 1],
  [1, 1],
  [1, 0],
];

/** Boxes that lie flush would flicker through each other, so each is a hair thinner than its parent. */
function hairline(bone: Bone): number {
  let depth = 0;
  bone.traverseAncestors(() => depth++);
  return -0.02 * depth;
}

/** The faces of a bone's box, around its hinge. */
export function boxGeometry(bone: Bone, { size, patches }: Layout): Geometry {
  const geometry: Geometry = { positions: [], normals: [], uvs: [], indices: [] };
  const [, , , , , , worn] = bone.box;
  const extent = bone.size.clone().addScalar(2 * (worn?.swell ?? 0));
  extent.x = Math.max(0, extent.x + 2 * hairline(bone));
  const mirror = new Vector3(bone.side, 1, 1);

  for (const { face, left, top, width, height } of patches.filter(({ box }) => box === bone.box)) {
    for (const facing of face === "side" || isSheet(bone.box) ? [1, -1] : [1]) {
      const axis = (name: "normal" | "across" | "down") =>
        new Vector3(...faceAxes[face][name]).multiply(mirror).multiplyScalar(name === "normal" ? facing : 1);
      const first = geometry.positions.length / 3;
      for (const [u, v] of corners) {
        const corner = axis("normal").multiplyScalar(0.5);
        corner.addScaledVector(axis("across"), u - 0.5).addScaledVector(axis("down"), v - 0.5);
        geometry.positions.push(...corner.multiply(extent).add(bone.centre));
        geometry.normals.push(...axis("normal"));
        geometry.uvs.push((left + u * width) / size, (top + v * height) / size);
      }
      const windsOutward = axis("down").cross(axis("across")).dot(axis("normal")) > 0;
      const triangles = windsOutward ? [0, 1, 2, 0, 2, 3] : [0, 2, 1, 0, 3, 2];
      geometry.indices.push(...triangles.map((corner) => first + corner));
    }
  }
  return geometry;
}
