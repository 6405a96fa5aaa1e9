import { hotbarSlots, type BuiltInHud, type Stack } from "../protocol";
import { element } from "../ui/dom";
import type { Pictures } from "../ui/interface";
import { drawStack } from "../ui/stack";

const nameMilliseconds = 2000;

/** The first slots of what the player carries, and for a moment the name of what they take up. */
export class Hotbar {
  private readonly slots = Array.from({ length: hotbarSlots }, () =>
    element("div", { className: "hotbar-slot" }),
  );
  private readonly selection = element("div", { className: "hotbar-selection" });
  private readonly name = element("div", { className: "hotbar-name" });
  readonly element = element("div", { className: "hotbar" }, this.selection, ...this.slots, this.name);
  private stacks: (Stack | null)[] = [];
  private slot = 0;

  constructor(private readonly pictures: Pictures) {}

  setStacks(stacks: (Stack | null)[]): void {
    this.stacks = stacks;
    this.slots.forEach((slot, index) => drawStack(slot, stacks[index] ?? null, this.pictures));
  }

  select(slot: number): void {
    if (slot === this.slot) return;
    this.slot = slot;
    this.selection.style.setProperty("--slot", String(slot));
    const stack = this.stacks[slot];
    this.name.textContent = stack ? this.pictures.definition(stack.name)?.description || stack.name : "";
    this.name.animate({ opacity: [1, 1, 1, 0] }, nameMilliseconds);
  }

  setImages({ hotbar_image, hotbar_selected_image }: BuiltInHud): void {
    void this.dress(this.element, hotbar_image);
    void this.dress(this.selection, hotbar_selected_image);
  }

  private async dress(part: HTMLElement, image: string): Promise<void> {
    part.classList.toggle("pictured", image !== "");
    part.style.backgroundImage = image && `url(${await this.pictures.image(image)})`;
  }
}
