import { Canvas } from "./canvas";
import type { Colour } from "./palette";

const sheetWidth = 320;
const gap = 2;
const zoom = 5;
const backdrop: Colour = 0x5d6470ff;

/** Lays images out in rows, enlarged, on a backdrop that shows both dark outlines and white. */
export function contactSheet(images: Canvas[]): Canvas {
  let [left, top, bottom] = [gap, gap, gap];
  const placed = images.map((image) => {
    if (left + image.width > sheetWidth) [left, top] = [gap, bottom];
    const place = { image, left, top };
    left += image.width + gap;
    bottom = Math.max(bottom, top + image.height + gap);
    return place;
  });

  const sheet = new Canvas(sheetWidth, bottom);
  for (const { image, left, top } of placed) sheet.draw(image, left, top);
  return new Canvas(sheetWidth * zoom, bottom * zoom, (x, y) => {
    return sheet.get(Math.floor(x / zoom), Math.floor(y / zoom)) || backdrop;
  });
}

/** Three by three copies, to show seams and patterns that catch the eye. */
export function tiled(image: Canvas): Canvas {
  return new Canvas(image.width * 3, image.height * 3, (x, y) =>
    image.get(x % image.width, y % image.height),
  );
}
