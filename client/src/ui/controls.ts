// The page elements that stand for a screen's elements, all but its grids of slots.

import type { ScreenElement } from "../protocol";
import { element, picture } from "./dom";
import type { Pictures } from "./interface";

export type Control = Exclude<ScreenElement, { type: "slots" }>;
type Of<Type extends Control["type"]> = Extract<Control, { type: Type }>;

/** Submits the screen, with the field of the control that caused it. */
export type Submit = (trigger?: { name: string; value: string }, exit?: boolean) => void;

/** Text fields and drop-downs carry this class, for they are sent with every submission. */
export const alwaysSent = "always-sent";

function imageButton({ name, image, pressed_image }: Of<"image_button">, pictures: Pictures, submit: Submit) {
  return element(
    "button",
    { name, ariaLabel: name, onclick: () => submit({ name, value: "" }) },
    picture(pictures.image(image), "released"),
    picture(pictures.image(pressed_image || image), "pressed"),
  );
}

function itemButton({ name, item }: Of<"item_button">, pictures: Pictures, submit: Submit) {
  const button = element("button", { name, onclick: () => name && submit({ name, value: "" }) });
  if (item) button.append(picture(pictures.icon(item), "stack-icon"));
  button.dataset.describes = item;
  return button;
}

function textInput({ type, name, label, text }: Of<"text_field" | "text_area">, submit: Submit) {
  const properties = { name, defaultValue: text, className: alwaysSent, spellcheck: false };
  const input = type === "text_area" ? element("textarea", properties) : element("input", properties);
  input.autocomplete = "off";
  if (type === "text_field")
    input.onkeydown = (event) => {
      if (event.key === "Enter" && !event.repeat && !event.isComposing) submit();
    };
  return element("label", {}, ...(label ? [element("span", {}, label)] : []), input);
}

function checkbox({ name, label, checked }: Of<"checkbox">, submit: Submit) {
  const box = element("input", { type: "checkbox", name, checked });
  box.onchange = () => submit({ name, value: String(box.checked) });
  return element("label", {}, box, label);
}

function dropDown({ name, entries, selected }: Of<"drop_down">) {
  const options = entries.map((value, index) =>
    element("option", { value, defaultSelected: index + 1 === selected }, value),
  );
  return element("select", { name, className: alwaysSent }, ...options);
}

function textList({ name, rows, selected }: Of<"text_list">, submit: Submit) {
  const buttons = rows.map((text) => element("button", {}, text));
  const highlight = (row: number) =>
    buttons.forEach((button, index) => (button.ariaCurrent = String(index + 1 === row)));
  buttons.forEach((button, index) => {
    button.onclick = () => {
      highlight(index + 1);
      submit({ name, value: `CHG:${index + 1}` });
    };
  });
  highlight(selected);

  const list = element("div", {}, ...buttons);
  list.dataset.list = name;
  return list;
}

export function makeControl(control: Control, pictures: Pictures, submit: Submit): HTMLElement {
  switch (control.type) {
    case "label":
      return element("div", {}, control.text);
    case "image":
      return control.image ? picture(pictures.image(control.image)) : element("div");
    case "button": {
      const { name, label, exit } = control;
      return element("button", { name, onclick: () => submit({ name, value: label }, exit) }, label);
    }
    case "image_button":
      return imageButton(control, pictures, submit);
    case "item_button":
      return itemButton(control, pictures, submit);
    case "text_field":
    case "text_area":
      return textInput(control, submit);
    case "checkbox":
      return checkbox(control, submit);
    case "drop_down":
      return dropDown(control);
    case "text_list":
      return textList(control, submit);
  }
}
