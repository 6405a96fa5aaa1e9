import * as THREE from "three";
import type { TileSlot, TileSlots } from "../meshing/node_look";
import type { ItemDefinition, Tile } from "../protocol";
import { placeholder, type Bitmap } from "./bitmap";
import { cached } from "./cached";
import type { Media } from "./media";

const largestTile = 64;

function coverOf(image: Bitmap): TileSlot["cover"] {
  if (image.hasAlpha((alpha) => alpha > 0 && alpha < 255)) return "blended";
  return image.hasAlpha((alpha) => alpha === 0) ? "cut" : "full";
}

/** Colours are premultiplied, so that clear pixels do not darken the smaller copies used in the distance. */
function textureOf(layers: Bitmap[]): THREE.DataArrayTexture {
  const size = Math.min(largestTile, Math.max(...layers.map((layer) => layer.width)));
  const data = new Uint8Array(layers.length * size * size * 4);
  layers.forEach((layer, index) => data.set(layer.stretched(size, size).data, index * size * size * 4));
  for (let at = 0; at < data.length; at++) if (at % 4 < 3) data[at] *= data[at | 3] / 255;

  const texture = new THREE.DataArrayTexture(data, size, size, layers.length);
  texture.minFilter = THREE.NearestMipmapLinearFilter;
  texture.wrapS = texture.wrapT = THREE.RepeatWrapping;
  texture.generateMipmaps = texture.needsUpdate = true;
  return texture;
}

/** Every frame of every node's tiles as the layers of one texture, so that one material draws the world. */
export function buildTileArray(media: Media, items: ItemDefinition[]) {
  const layers = [placeholder];
  const stack = (split: (image: Bitmap) => Bitmap[]) =>
    cached((expression: string) => {
      const image = media.image(expression);
      const frames = split(image);
      return { layer: layers.push(...frames) - frames.length, frames: frames.length, cover: coverOf(image) };
    });
  const still = stack((image) => [image]);
  const animated = stack((image) => image.frames());
  const slotOf = ({ image, seconds }: Tile) => ({ ...(seconds > 0 ? animated : still)(image), seconds });

  const nodes = items.filter((item) => item.type === "node" && item.form !== "invisible");
  const slots: TileSlots = new Map(nodes.map((node) => [node.id, node.tiles.map(slotOf)]));
  return { slots, texture: textureOf(layers) };
}
