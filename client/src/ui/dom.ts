/** A new element. Children that are strings become text, never markup. */
export function element<Tag extends keyof HTMLElementTagNameMap>(
  tag: Tag,
  properties: Partial<HTMLElementTagNameMap[Tag]> = {},
  ...children: (Node | string)[]
): HTMLElementTagNameMap[Tag] {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

/** An element of index.html. */
export function byId<Kind extends HTMLElement = HTMLElement>(id: string): Kind {
  return document.getElementById(id) as Kind;
}

/** An image that shows once its address is known. */
export function picture(address: Promise<string>, className = ""): HTMLImageElement {
  const image = element("img", { className, alt: "", draggable: false });
  void address.then((source) => (image.src = source));
  return image;
}

/** Sets custom properties, named without their dashes. */
export function setVariables(target: HTMLElement, variables: Record<string, number>): void {
  for (const [name, value] of Object.entries(variables)) target.style.setProperty(`--${name}`, String(value));
}

/** The server counts a text's length in bytes. */
export function cutToBytes(text: string, most: number): string {
  const bytes = new Uint8Array(most);
  const { written } = new TextEncoder().encodeInto(text, bytes);
  return new TextDecoder().decode(bytes.subarray(0, written));
}
