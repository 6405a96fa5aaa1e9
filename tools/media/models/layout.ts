// Where each face of a figure's boxes lies in its texture.
import type { Box, Triple } from "./figure";

/** A box's left and right share the one face "side". */
export type Face = "front" | "back" | "side" | "top" | "bottom";

/** The directions of a face's normal, of its image's columns and of its image's rows. */
export const faceAxes: Record<Face, { normal: Triple; across: Triple; down: Triple }> = {
  front: { normal: [0, 0, 1], across: [1, 0, 0], down: [0, -1, 0] },
  back: { normal: [0, 0, -1], across: [1, 0, 0], down: [0, -1, 0] },
  side: { normal: [1, 0, 0], across: [0, 0, 1], down: [0, -1, 0] },
  top: { normal: [0, 1, 0], across: [1, 0, 0], down: [0, 0, 1] },
  bottom: { normal: [0, -1, 0], across: [1, 0, 0], down: [0, 0, 1] },
};

export interface Patch {
  box: Box;
  face: Face;
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface Layout {
  /** The texture is a square of this many texels a side. */
  size: number;
  /** Texels around each patch that repeat its edge, so that no neighbour shows at a box's edges. */
  margin: number;
  patches: Patch[];
}

export const layerOf = ([, , , , , , worn]: Box) => worn?.layer ?? 0;

export const isSheet = ([, , , size]: Box) => size.includes(0);

/** A sheet shows its front or its top from behind as well. */
const hidden: Face[] = ["back", "bottom"];

function patchesOf(box: Box): Patch[] {
  const [, , , size] = box;
  const extent = (axis: Triple) => size[axis.findIndex(Boolean)];
  return (Object.keys(faceAxes) as Face[])
    .map((face) => {
      const { across, down } = faceAxes[face];
      return { box, face, left: 0, top: 0, width: extent(across), height: extent(down) };
    })
    .filter(({ face, width, height }) => width * height > 0 && !(isSheet(box) && hidden.includes(face)));
}

/** Places the patches in rows, and tells whether they fit. */
function pack({ size, margin, patches }: Layout): boolean {
  let [left, top, bottom] = [0, 0, 0];
  for (const patch of patches) {
    const [width, height] = [patch.width + 2 * margin, patch.height + 2 * margin];
    if (left + width > size) [left, top] = [0, bottom];
    [patch.left, patch.top] = [left + margin, top + margin];
    left += width;
    bottom = Math.max(bottom, top + height);
    if (left > size || bottom > size) return false;
  }
  return true;
}

/** A layer of one square sheet gets the whole texture, so that any item's image can be shown on it. */
export function layOut(boxes: Box[], layer: number): Layout {
  const patches = boxes.filter((box) => layerOf(box) === layer).flatMap(patchesOf);
  patches.sort((a, b) => b.height - a.height);
  const layout = { size: 16, margin: patches.length > 1 ? 1 : 0, patches };
  while (!pack(layout)) layout.size *= 2;
  return layout;
}
