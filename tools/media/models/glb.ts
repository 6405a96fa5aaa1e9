import { Document, type GLTF, type Node, NodeIO, type TypedArray } from "@gltf-transform/core";
import { MathUtils, type Object3D, Quaternion, Vector3 } from "three";
import type { Figure } from "./figure";
import { layerOf, type Layout } from "./layout";
import { boxGeometry, type Geometry } from "./mesh";
import { Skeleton } from "./skeleton";
import { recordTracks, type Track } from "./tracks";

const framesPerSecond = 30;

function accessor(document: Document, type: GLTF.AccessorType, values: TypedArray) {
  const [buffer] = document.getRoot().listBuffers();
  return document.createAccessor().setType(type).setArray(values).setBuffer(buffer);
}

function primitive(document: Document, { positions, normals, uvs, indices }: Geometry) {
  return document
    .createPrimitive()
    .setAttribute("POSITION", accessor(document, "VEC3", new Float32Array(positions)))
    .setAttribute("NORMAL", accessor(document, "VEC3", new Float32Array(normals)))
    .setAttribute("TEXCOORD_0", accessor(document, "VEC2", new Float32Array(uvs)))
    .setIndices(accessor(document, "SCALAR", new Uint16Array(indices)));
}

function sampler(document: Document, { path, keys }: Track) {
  const times = new Float32Array(keys.map(({ frame }) => frame / framesPerSecond));
  const values = new Float32Array(keys.flatMap(({ value }) => value));
  return document
    .createAnimationSampler()
    .setInput(accessor(document, "SCALAR", times))
    .setOutput(accessor(document, path === "rotation" ? "VEC4" : "VEC3", values));
}

/** The node that takes a figure from texels above the ground to nodes from the object's position. */
function placement(document: Document, { texelsPerNode, visualSize = 1, floor, heading = 0 }: Figure): Node {
  const scale = 1 / texelsPerNode / visualSize;
  const turn = new Quaternion().setFromAxisAngle(new Vector3(0, 1, 0), MathUtils.degToRad(heading));
  return document
    .createNode("figure")
    .setScale([scale, scale, scale])
    .setRotation(turn.toArray())
    .setTranslation([0, floor / visualSize, 0]);
}

/** The file holds no images: the material named "0" shows the object's first texture, and so on. */
export function encodeGlb(figure: Figure, layouts: Layout[]): Promise<Uint8Array> {
  const document = new Document();
  document.createBuffer();
  const materials = layouts.map((_, layer) =>
    document.createMaterial(`${layer}`).setAlphaMode("MASK").setMetallicFactor(0),
  );
  const top = placement(document, figure);
  document.getRoot().setDefaultScene(document.createScene().addChild(top));

  const skeleton = new Skeleton(figure);
  const nodes = new Map<Object3D | null, Node>([[null, top]]);
  for (const bone of skeleton.bones) {
    const layer = layerOf(bone.box);
    const faces = primitive(document, boxGeometry(bone, layouts[layer])).setMaterial(materials[layer]);
    const node = document
      .createNode(bone.name)
      .setMesh(document.createMesh().addPrimitive(faces))
      .setTranslation(bone.position.toArray())
      .setRotation(bone.quaternion.toArray());
    nodes.get(bone.parent)!.addChild(node);
    nodes.set(bone, node);
  }

  const clip = document.createAnimation("frames");
  for (const track of recordTracks(skeleton, figure.ranges)) {
    const keys = sampler(document, track);
    const channel = document.createAnimationChannel().setTargetNode(nodes.get(track.bone)!);
    clip.addSampler(keys).addChannel(channel.setTargetPath(track.path).setSampler(keys));
  }
  return new NodeIO().writeBinary(document);
}
