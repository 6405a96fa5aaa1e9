import { type Screen, type ScreenElement, maxFieldLength } from "../protocol";
import { type Submit, alwaysSent, makeControl } from "./controls";
import { byId, cutToBytes, element, setVariables } from "./dom";
import type { Pictures } from "./interface";

type Field = HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement;

const smallestTextScale = 0.6;

function placeOf(part: ScreenElement, screen: Screen): Record<string, number> {
  const [x, y] = part.at;
  if (part.type === "slots") return { x, y, width: part.columns, height: part.rows };
  if (part.type === "label" || part.type === "checkbox")
    return { x, y, width: screen.size[0] - x, height: 0.5 };
  return { x, y, width: part.at[2], height: part.at[3] };
}

/** Fonts differ from one machine to the next, and names are as long as players make them. */
function shrinkTextToFit(node: HTMLElement): void {
  const overflows = () => node.scrollWidth > node.clientWidth || node.scrollHeight > node.clientHeight + 1;
  for (let scale = 0.95; scale >= smallestTextScale && overflows(); scale -= 0.05)
    node.style.fontSize = `${scale}em`;
}

/** Lays a screen out as page elements. */
export class ScreenView {
  private readonly area = byId("screen-elements");
  /** One for each of the screen's elements, with the description that it was made from. */
  private drawn: { source: string; node: HTMLElement }[] = [];

  constructor(
    private readonly pictures: Pictures,
    private readonly submit: Submit,
  ) {}

  nodeAt(index: number): HTMLElement {
    return this.drawn[index].node;
  }

  /** The values of the text fields and drop-downs. */
  fields(): Record<string, string> {
    const named = this.inputs().filter(({ name }) => name);
    return Object.fromEntries(named.map(({ name, value }) => [name, cutToBytes(value, maxFieldLength)]));
  }

  clear(): void {
    this.drawn = [];
    this.area.replaceChildren();
  }

  /**
   * Elements that did not change stay in the page, and so keep what was typed, the focus and a press that is
   * under way. On a new opening, the controls go back to what the screen says.
   */
  draw(screen: Screen, isNewOpening: boolean): void {
    const scrolled = new Map(this.lists().map((list) => [list.dataset.list, list.scrollTop]));
    const focused = this.inputs().find((input) => input === document.activeElement)?.name;
    setVariables(byId("screen"), { columns: screen.size[0], rows: screen.size[1] });

    const spare = this.drawn;
    this.drawn = screen.elements.map((part) => {
      const source = JSON.stringify(part);
      const holdsInput = ["text_field", "text_area", "checkbox", "drop_down", "text_list"].includes(
        part.type,
      );
      const index = isNewOpening && holdsInput ? -1 : spare.findIndex((old) => old.source === source);
      return index >= 0 ? spare.splice(index, 1)[0] : { source, node: this.make(part) };
    });
    for (const { node } of spare) node.remove();
    this.drawn.forEach(({ node }, index) => {
      setVariables(node, placeOf(screen.elements[index], screen));
      if (this.area.children[index] !== node) this.area.insertBefore(node, this.area.children[index] ?? null);
    });

    this.area.querySelectorAll<HTMLElement>(".label, .button, label > span").forEach(shrinkTextToFit);
    for (const list of this.lists()) list.scrollTop = scrolled.get(list.dataset.list) ?? 0;
    this.inputs()
      .find(({ name }) => name === focused)
      ?.focus();
  }

  /** For a screen that is there to be written on. */
  focusFirstText(): void {
    this.area.querySelector<HTMLElement>(".text_field input, .text_area textarea")?.focus();
  }

  private make(part: ScreenElement): HTMLElement {
    const node = part.type === "slots" ? element("div") : makeControl(part, this.pictures, this.submit);
    node.classList.add(part.type);
    if (part.type === "slots") node.dataset.shows = `${part.inventory.kind} ${part.list}`;
    return node;
  }

  private inputs(): Field[] {
    return [...this.area.querySelectorAll<Field>(`.${alwaysSent}`)];
  }

  private lists(): HTMLElement[] {
    return [...this.area.querySelectorAll<HTMLElement>(".text_list")];
  }
}
