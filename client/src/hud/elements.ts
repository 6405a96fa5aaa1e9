import type { HudElement } from "../protocol";
import { element } from "../ui/dom";
import type { Pictures } from "../ui/interface";

async function drawBar(bar: HTMLElement, { image, value, icon_size }: HudElement, pictures: Pictures) {
  const icon = element("img", { src: await pictures.image(image) });
  if (icon_size.includes(0)) await icon.decode();
  const [width, height] = [icon_size[0] || icon.naturalWidth, icon_size[1] || icon.naturalHeight];
  bar.style.backgroundImage = `url(${icon.src})`;
  bar.style.backgroundSize = `${width}px ${height}px`;
  bar.style.width = `${(Math.max(0, value) * width) / 2}px`;
  bar.style.height = `${height}px`;
}

/** Whether a colour is so dark that a dark outline would hide it, as a team's black would. */
function isDark(colour: number): boolean {
  const [red, green, blue] = [16, 8, 0].map((shift) => (colour >> shift) & 0xff);
  return 0.299 * red + 0.587 * green + 0.114 * blue < 50;
}

/** A status bar or a text that a package shows. */
export function drawElement(shown: HudElement, pictures: Pictures): HTMLElement {
  const { type, anchor, offset, text, colour } = shown;
  const drawn = element("div", { className: type === "text" ? "hud-text" : "hud-bar" });
  [drawn.style.left, drawn.style.top] = [0, 1].map(
    (axis) => `calc(${100 * anchor[axis]}% + ${offset[axis]}px)`,
  );
  if (type === "text") {
    drawn.textContent = text;
    drawn.style.color = `#${colour.toString(16).padStart(6, "0")}`;
    drawn.classList.toggle("on-light", isDark(colour));
  } else {
    void drawBar(drawn, shown, pictures);
  }
  return drawn;
}
