import { type Stack, maxWear } from "../protocol";
import { element, picture, setVariables } from "./dom";
import type { Pictures } from "./interface";

function wearBar(wear: number): HTMLElement {
  const bar = element("span", { className: "stack-wear" });
  setVariables(bar, { left: 1 - wear / maxWear });
  return bar;
}

/** Fills a positioned element with a stack: its picture, count and wear. The count is as large as its text. */
export function drawStack(slot: HTMLElement, stack: Stack | null, pictures: Pictures): void {
  const drawn = stack ? `${stack.name} ${stack.count} ${stack.wear}` : "";
  if (slot.dataset.stack === drawn) return;
  slot.dataset.stack = drawn;
  if (!stack) return slot.replaceChildren();

  // The picture stays while only the count changes, so that it does not flicker.
  const shown = slot.querySelector("img");
  const icon = shown?.dataset.item === stack.name ? shown : picture(pictures.icon(stack.name), "stack-icon");
  icon.dataset.item = stack.name;
  slot.replaceChildren(icon);
  if (stack.count > 1) slot.append(element("span", { className: "stack-count" }, String(stack.count)));
  if (stack.wear > 0) slot.append(wearBar(stack.wear));
}
