import * as THREE from "three";
import { passes, type BlockMesh, type Pass } from "../meshing/mesher";
import { quadLength, vertexLength } from "../meshing/vertices";
import { blockEdge } from "../protocol";
import { scaled, type Vec3 } from "../world/geometry";

/** In blocks. Larger regions take fewer draw calls, and longer to put together after each change. */
const regionEdge = 3;
const cellsAlongEdge = regionEdge * blockEdge;

/** The first block of the region that holds this one. */
export const regionOf = (block: Vec3) =>
  block.map((value) => Math.floor(value / regionEdge) * regionEdge) as Vec3;

const twoTriangles = [0, 1, 2, 0, 2, 3];

/** The corners of the triangles of so many quads. */
export function quadIndices(quads: number): THREE.BufferAttribute {
  const indices = new Uint32Array(quads * 6);
  for (let quad = 0, at = 0; quad < quads; quad++)
    for (let corner = 0; corner < 6; corner++) indices[at++] = quad * 4 + twoTriangles[corner];
  return new THREE.BufferAttribute(indices, 1);
}

function joined(parts: Int16Array[]): THREE.BufferGeometry {
  const vertices = new Int16Array(parts.reduce((sum, part) => sum + part.length, 0));
  parts.reduce((at, part) => (vertices.set(part, at), at + part.length), 0);

  const buffer = new THREE.InterleavedBuffer(vertices, vertexLength);
  const geometry = new THREE.BufferGeometry().setIndex(quadIndices(vertices.length / quadLength));
  ["place", "image", "surface"].forEach((name, group) =>
    geometry.setAttribute(name, new THREE.InterleavedBufferAttribute(buffer, 4, group * 4)),
  );
  const middle = new THREE.Vector3().setScalar(cellsAlongEdge / 2);
  geometry.boundingSphere = new THREE.Sphere(middle, middle.length() + 2);
  return geometry;
}

/** A cube of blocks that is drawn with one call for each pass. */
export class Region extends THREE.Group {
  /** By block key, the blocks that have something to draw. */
  readonly blocks = new Map<number, BlockMesh>();

  constructor(
    readonly firstBlock: Vec3,
    private readonly materials: Record<Pass, THREE.Material>,
  ) {
    super();
    this.position.set(...scaled(firstBlock, blockEdge));
  }

  rebuild(): void {
    for (const child of this.children) (child as THREE.Mesh).geometry.dispose();
    this.clear();
    for (const pass of passes) {
      const parts = [...this.blocks.values()].map((mesh) => mesh[pass]).filter((part) => part.length > 0);
      if (parts.length > 0) this.add(new THREE.Mesh(joined(parts), this.materials[pass]));
    }
  }
}
