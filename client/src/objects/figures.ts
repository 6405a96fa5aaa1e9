// What objects, particles and the wielded item are made of.

import * as THREE from "three";
import { GLTFLoader } from "three/addons/loaders/GLTFLoader.js";
import { placeholder, type Bitmap } from "../media/bitmap";
import { cached } from "../media/cached";
import { stillTile } from "../media/item_pictures";
import type { Media } from "../media/media";
import { looseQuads, tileOf } from "../meshing/forms";
import { boxFace, boxFaces, extrusion, type Quad } from "../meshing/quads";
import type { ItemDefinition, ObjectLook } from "../protocol";
import type { Atmosphere } from "../render/atmosphere";
import { objectMaterial, type Finish } from "../render/object_material";
import { quadIndices } from "../render/region";
import { fullCell, Side, type Box } from "../world/geometry";
import type { Kinds } from "../world/kinds";
import type { Light } from "../world/world";

/** The picture that a sprite or a particle shows, one node wide and high. */
const upright: Box = [-0.5, -0.5, 0, 0.5, 0.5, 0];
export const spriteQuad = boxFace(upright, Side.front, 0);

const modelFramesPerSecond = 30;
/** An item is one node wide at this size. */
const itemSize = 0.1;

export function geometryOf(quads: Quad[]): THREE.BufferGeometry {
  const [corners, uvs] = [quads.flatMap((quad) => quad.corners), quads.flatMap((quad) => quad.uvs)];
  return new THREE.BufferGeometry()
    .setIndex(quadIndices(quads.length))
    .setAttribute("position", new THREE.Float32BufferAttribute(corners.flat(), 3))
    .setAttribute("uv", new THREE.Float32BufferAttribute(uvs.flat(), 2));
}

/** A shape, ready to be drawn with one call for each different image. */
type Parts = { geometry: THREE.BufferGeometry; image: Bitmap }[];

function partsOf(quads: Quad[], imageOf: (tile: number) => Bitmap): Parts {
  const images = quads.map((quad) => imageOf(quad.tile));
  return [...new Set(images)].map((image) => ({
    image,
    geometry: geometryOf(quads.filter((_, index) => images[index] === image)),
  }));
}

/** The image that is held as a flat thing; none for a block, which is held as it stands in the world. */
export function heldImage(item: ItemDefinition): string {
  const image = item.held_image || item.image;
  return item.type === "node" && image.startsWith("cube(") ? "" : image;
}

/** Something to draw that is lit as a whole. */
export class Figure extends THREE.Group {
  readonly light = new THREE.Vector2();
  /** Moves a model to a frame of its animation. */
  showFrame: (frame: number) => void = () => {};
  /** The light that it gives itself, as a torch does. It lights nothing around it. */
  glow = 0;

  illuminate([sun, lamps]: Light, share = 1): void {
    this.light.lerp(new THREE.Vector2(sun, Math.max(lamps, this.glow)), share);
  }

  /** Geometry and textures are shared between figures, and stay. */
  discard(): void {
    this.removeFromParent();
    this.traverse((part) => part instanceof THREE.Mesh && part.material.dispose());
  }
}

export class Figures {
  constructor(
    private readonly media: Media,
    private readonly kinds: Kinds,
    private readonly atmosphere: Atmosphere,
  ) {}

  private readonly texture = cached(({ data, width, height }: Bitmap) => {
    const texture = new THREE.DataTexture(new Uint8Array(data.buffer), width, height);
    texture.needsUpdate = true;
    return texture;
  });

  /** Blends its pixels from afar, so that lettering keeps its thin strokes. On a skin, faces would bleed. */
  private readonly flatTexture = cached((image: Bitmap) => {
    const texture = this.texture(image).clone();
    texture.minFilter = THREE.LinearFilter;
    return texture;
  });

  private readonly model = cached((name: string) =>
    this.media.load(name.replace(/\.\w+$/, "") + ".glb", (bytes) => new GLTFLoader().parseAsync(bytes, "")),
  );

  private readonly itemParts = cached((item: ItemDefinition | undefined) => {
    if (item?.type === "node" && !heldImage(item))
      return partsOf(looseQuads(item), (tile) => stillTile(this.media, item, tile));
    const image = item && heldImage(item) ? this.media.image(heldImage(item)) : placeholder;
    return partsOf(extrusion(Math.min(image.width, 64), 1 / 16), () => image);
  });

  private readonly flatShapes = {
    sprite: [geometryOf([spriteQuad])],
    upright_sprite: [Side.back, Side.front].map((side) => geometryOf([boxFace(upright, side)])),
    cube: boxFaces(fullCell).map((face) => geometryOf([face])),
  };

  /** One node wide before the item's `held_scale`. */
  item(name: string): Figure {
    const item = this.kinds.named(name);
    const figure = this.assemble(this.itemParts(item), "shaded");
    figure.glow = item?.light ?? 0;
    figure.scale.set(...(item?.held_scale ?? [1, 1, 1]));
    return figure;
  }

  object(look: ObjectLook): Figure {
    const { visual, textures, size } = look;
    const scale = new THREE.Vector3(size[0], size[1], size[0]);
    let figure: Figure;
    if (visual === "item") {
      figure = this.item(textures[0] ?? "");
      scale.divideScalar(itemSize);
    } else if (visual === "mesh") {
      figure = new Figure();
      void this.addModel(figure, look);
    } else {
      const parts = this.flatShapes[visual].map((geometry, tile) => {
        const texture = tileOf(textures, tile);
        return { geometry, image: texture ? this.media.image(texture) : placeholder };
      });
      figure = this.assemble(parts, visual === "cube" ? "shaded" : "flat");
    }
    figure.scale.multiply(scale);
    return figure;
  }

  pictures(geometry: THREE.BufferGeometry, expression: string): Figure {
    return this.assemble([{ geometry, image: this.media.image(expression) }], "flat");
  }

  private assemble(parts: Parts, finish: Finish, figure = new Figure()): Figure {
    for (const { geometry, image } of parts)
      figure.add(new THREE.Mesh(geometry, this.material(figure, image, finish)));
    return figure;
  }

  private material(figure: Figure, image: Bitmap, finish: Finish): THREE.Material {
    const texture = finish === "flat" ? this.flatTexture(image) : this.texture(image);
    return objectMaterial(this.atmosphere, texture, figure.light, finish);
  }

  /** A model's material "i" shows the object's texture i, and is not drawn where the object has none. */
  private async addModel(figure: Figure, { mesh, textures }: ObjectLook): Promise<void> {
    const file = await this.model(mesh);
    if (!file) {
      this.assemble(
        partsOf(boxFaces(fullCell), () => placeholder),
        "shaded",
        figure,
      );
      return;
    }
    const model = file.scene.clone();
    const layer = cached((index: number) => {
      const texture = textures[index];
      const material = this.material(figure, texture ? this.media.image(texture) : placeholder, "model");
      material.visible = Boolean(texture) || index === 0;
      return material;
    });
    model.traverse((part) => {
      if (part instanceof THREE.Mesh) part.material = layer(Number(part.material.name) || 0);
    });
    // Models are stored in the coordinates of three.js.
    model.scale.x *= -1;
    figure.add(model);

    const [clip] = file.animations;
    if (!clip) return;
    const mixer = new THREE.AnimationMixer(model);
    const action = mixer.clipAction(clip).play();
    figure.showFrame = (frame) => {
      action.time = frame / modelFramesPerSecond;
      mixer.update(0);
    };
  }
}
