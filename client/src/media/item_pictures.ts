import { looseQuads, tileOf } from "../meshing/forms";
import type { ItemDefinition } from "../protocol";
import type { Pictures } from "../ui/interface";
import type { Kinds } from "../world/kinds";
import { placeholder, type Bitmap } from "./bitmap";
import { cached } from "./cached";
import { drawIsometric } from "./isometric";
import type { Media } from "./media";

/** One of a node's tiles, at rest. */
export function stillTile(media: Media, kind: ItemDefinition, index: number): Bitmap {
  const tile = tileOf(kind.tiles, index);
  if (!tile) return placeholder;
  return tile.seconds > 0 ? media.image(tile.image).frames()[0] : media.image(tile.image);
}

function iconOf(media: Media, item: ItemDefinition | undefined): Bitmap {
  if (item?.image) return media.image(item.image);
  if (item?.type !== "node") return item?.held_image ? media.image(item.held_image) : placeholder;
  if (item.form === "plant") return stillTile(media, item, 0);
  return drawIsometric(looseQuads(item), (tile) => stillTile(media, item, tile));
}

function addressOf({ width, height, data }: Bitmap): string {
  const canvas = Object.assign(document.createElement("canvas"), { width, height });
  canvas
    .getContext("2d", { willReadFrequently: true })!
    .putImageData(new ImageData(data, width, height), 0, 0);
  return canvas.toDataURL();
}

/** Images and icons for the elements of the page. */
export function createPictures(media: Media, kinds: Kinds, imagesLoaded: Promise<void>): Pictures {
  const picture = (draw: (name: string) => Bitmap) =>
    cached((name: string) => imagesLoaded.then(() => addressOf(draw(name))));
  return {
    image: picture(media.image),
    icon: picture((name) => iconOf(media, kinds.named(name))),
    definition: (name) => kinds.named(name),
  };
}
