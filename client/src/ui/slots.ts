import type { ScreenElement, SlotRef, Stack } from "../protocol";
import { byId, element } from "./dom";
import type { Pictures } from "./interface";
import { drawStack } from "./stack";

export type Grid = Extract<ScreenElement, { type: "slots" }>;

/** A grid on the open screen, with what it shows. */
export interface ShownGrid {
  grid: Grid;
  node: HTMLElement;
  stacks: (Stack | null)[];
}

interface Slot {
  ref: SlotRef;
  /** The same for one slot wherever and however often it is drawn. */
  key: string;
  stack: Stack | null;
}

/**
 * What the pointer carries. The items never leave their slot until they are put down, so the server knows
 * nothing of this, and no closed screen or lost connection can lose them.
 */
interface Hold {
  key: string;
  item: string;
  /** How many stay behind. The rest is held, so the held count follows what the server really moved. */
  left: number;
}

const leftButton = 0;
const rightButton = 2;

/** The slots of the open screen, and the moving of stacks between them. */
export class Slots {
  private readonly slots = new Map<Element, Slot>();
  private hold?: Hold;
  /** From picking a stack up until that button is released: released over another slot, it was dragged. */
  private dragging = false;

  constructor(
    private readonly pictures: Pictures,
    private readonly transfer: (from: SlotRef, to: SlotRef, count: number) => void,
  ) {
    const layer = byId("screen");
    layer.addEventListener("mousedown", (event) => this.press(event));
    layer.addEventListener("mouseup", (event) => this.release(event));
    layer.addEventListener("mousemove", (event) => this.follow(event));
    layer.addEventListener("contextmenu", (event) => {
      if (!(event.target as Element).matches("input, textarea")) event.preventDefault();
    });
  }

  show(grids: ShownGrid[]): void {
    this.slots.clear();
    for (const { grid, node, stacks } of grids) {
      while (node.children.length > stacks.length) node.lastElementChild?.remove();
      stacks.forEach((stack, index) => {
        const cell = node.children[index] ?? node.appendChild(element("div", { className: "slot" }));
        const ref = { inventory: grid.inventory, list: grid.list, slot: grid.start + index };
        this.slots.set(cell, { ref, key: JSON.stringify(ref), stack });
      });
    }
    this.draw();
  }

  /** The slot that the held items lie in, and those items. */
  private held(): { source: Slot; stack: Stack } | undefined {
    const { hold } = this;
    const source = [...this.slots.values()].find((slot) => slot.key === hold?.key);
    if (!hold || source?.stack?.name !== hold.item || source.stack.count <= hold.left) return undefined;
    return { source, stack: { ...source.stack, count: source.stack.count - hold.left } };
  }

  private press(event: MouseEvent): void {
    if (event.button !== leftButton && event.button !== rightButton) return;
    const slot = this.slots.get(event.target as Element);
    if (!slot) this.hold = undefined;
    else if (this.hold) this.putDown(slot, event.button === rightButton);
    else this.pickUp(slot, event.button === rightButton);
    this.draw();
    this.follow(event);
  }

  private release(event: MouseEvent): void {
    const slot = this.slots.get(event.target as Element);
    if (this.dragging && slot && slot.key !== this.hold?.key) this.putDown(slot, false);
    this.dragging = false;
    this.draw();
  }

  private pickUp({ key, ref, stack }: Slot, half: boolean): void {
    if (!stack) return;
    // What one crafting makes cannot be split.
    const left = half && ref.list !== "craft_result" ? Math.floor(stack.count / 2) : 0;
    this.hold = { key, item: stack.name, left };
    this.dragging = true;
  }

  private putDown(target: Slot, singly: boolean): void {
    const held = this.held();
    if (!held || !this.hold) return;
    const count = singly ? 1 : held.stack.count;
    if (target.key === held.source.key) this.hold.left += count;
    else this.transfer(held.source.ref, target.ref, count);
    if (count === held.stack.count) this.hold = undefined;
  }

  private draw(): void {
    const held = this.held();
    if (!held) this.hold = undefined;
    drawStack(byId("held-stack"), held?.stack ?? null, this.pictures);

    for (const [cell, { key, stack }] of this.slots) {
      const count = key === this.hold?.key ? this.hold.left : stack?.count;
      drawStack(cell as HTMLElement, stack && count ? { ...stack, count } : null, this.pictures);
      (cell as HTMLElement).dataset.describes = stack?.name ?? "";
    }
    if (held || this.slots.size === 0) byId("description").hidden = true;
  }

  private follow({ clientX: x, clientY: y, target }: MouseEvent): void {
    byId("held-stack").style.translate = `${x}px ${y}px`;

    const description = byId("description");
    const item = (target as HTMLElement).dataset.describes;
    description.hidden = !item || !!this.hold;
    if (!item) return;
    description.textContent = this.pictures.definition(item)?.description || item;
    const left = Math.min(x + 14, innerWidth - description.offsetWidth);
    const top = Math.min(y + 16, innerHeight - description.offsetHeight);
    description.style.translate = `${left}px ${top}px`;
  }
}
