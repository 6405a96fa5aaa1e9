// Every kind of control, on a screen that the test hands to the page in the server's name.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import type { Browser, Page } from "playwright-core";
import type { HudElement, Screen } from "../../client/src/protocol";
import { ServerProcess, until } from "./server_process";
import { Visitor, launchBrowser } from "./visitor";

const server = new ServerProcess("");
let browser: Browser;
let ann: Visitor;

const sampler = (heading: string): Screen => ({
  size: [8, 6],
  elements: [
    { type: "label", at: [0, 0], text: heading },
    { type: "text_field", at: [0, 0.6, 4, 1.1], name: "title", label: "Title", text: "Untitled" },
    { type: "text_area", at: [0, 1.8, 4, 2], name: "body", label: "Body", text: "" },
    { type: "checkbox", at: [0, 4], name: "public", label: "Public", checked: false },
    { type: "drop_down", at: [4.5, 1, 3.5, 0.7], name: "ink", entries: ["red", "deep  blue"], selected: 2 },
    { type: "text_list", at: [4.5, 2.2, 3.5, 1.6], name: "shelf", rows: ["Top", "Bottom"], selected: 0 },
    { type: "image", at: [0, 5, 1, 1], image: "default_stone.png" },
    { type: "image_button", at: [1, 5, 1, 1], name: "dirt", image: "default_dirt.png", pressed_image: "" },
    { type: "item_button", at: [2, 5, 1, 1], name: "torch", item: "default:torch" },
    { type: "button", at: [4, 5, 2, 0.8], name: "save", label: "Save", exit: false },
    { type: "button", at: [6, 5, 2, 0.8], name: "", label: "Done", exit: true },
  ],
});

before(async () => {
  browser = await launchBrowser();
  ann = await Visitor.arrive(browser, await server.url());
  await ann.join("ann");
});
after(() => Promise.all([browser?.close(), server.stop()]));

test("fields are always sent, and a trigger only when it is the cause", async () => {
  const { page } = ann;
  ann.tell("screen", { serial: 1, screen: sampler("A book") });
  const cases: [act: () => Promise<void>, trigger: object, exit?: boolean][] = [
    [() => page.getByLabel("Public").click(), { public: "true" }],
    [() => page.getByText("Bottom").click(), { shelf: "CHG:2" }],
    [() => page.getByLabel("Title").press("Enter"), {}],
    [() => page.getByLabel("dirt").click(), { dirt: "" }],
    [() => page.locator("[name=torch]").click(), { torch: "" }],
    [() => page.getByText("Save").click(), { save: "Save" }],
    [() => page.getByText("Done").click(), {}, true],
  ];
  for (const [act, trigger, exit = false] of cases) {
    ann.sent.length = 0;
    await act();
    const fields = { title: "Untitled", body: "", ink: "deep  blue", ...trigger };
    const submission = await until("it is sent", () => ann.sent.find(({ type }) => type === "submit"));
    assert.deepEqual(submission, { type: "submit", serial: 1, fields, exit });
  }
});

test("typing goes on through an update, and a new opening starts afresh", async () => {
  const { page } = ann;
  await page.getByLabel("Body").pressSequentially("it is ");
  ann.tell("screen", { serial: 1, screen: sampler("<i>Renamed</i>") });
  await page.getByText("<i>Renamed</i>").waitFor();
  await page.keyboard.type("te/xt");
  assert.equal(await page.getByLabel("Body").inputValue(), "it is te/xt");

  ann.tell("screen", { serial: 2, screen: sampler("Another book") });
  await page.getByText("Another book").waitFor();
  assert.equal(await page.getByLabel("Body").inputValue(), "");
});

const text = (words: string, colour = 0xffffff): HudElement => ({
  ...{ type: "text", anchor: [0.5, 0.5], offset: [0, 0], image: "", value: 0, icon_size: [0, 0] },
  ...{ text: words, colour },
});
const builtIn = { health_bar: true, breath_bar: false, hotbar_image: "", hotbar_selected_image: "" };

/** A word longer than any line, as a server's text may hold. */
const longWord = "W".repeat(2000);

/** The box that the text of the element takes up, and the box that it has to keep to. */
async function textBox(page: Page, selector: string, within: string) {
  return page.locator(selector).evaluate((node, outer) => {
    const range = document.createRange();
    range.selectNodeContents(node);
    const text: DOMRect = range.getBoundingClientRect().toJSON();
    return { text, room: node.closest(outer)!.getBoundingClientRect().toJSON() as DOMRect };
  }, within);
}

function assertWithin({ text, room }: Awaited<ReturnType<typeof textBox>>, what: string): void {
  assert.ok(text.left >= room.left && text.right <= room.right, `${what} runs out of its box sideways`);
}

test("a HUD text stands out from its outline, in a team's black as in yellow", async () => {
  const colours = { black: 0x000000, navy: 0x000080, yellow: 0xffff00, red: 0xff0000 };
  ann.tell("hud", {
    elements: Object.entries(colours).map(([name, colour]) => text(name, colour)),
    built_in: builtIn,
  });
  for (const [name, outline] of [
    ["black", "255, 255, 255"],
    ["navy", "255, 255, 255"],
    ["yellow", "0, 0, 0"],
    ["red", "0, 0, 0"],
  ]) {
    const shown = ann.page.locator(".hud-text", { hasText: name });
    assert.match(await shown.evaluate((node) => getComputedStyle(node).textShadow), new RegExp(outline));
  }
});

test("a screen that was closed is not opened again by an update that was on its way", async () => {
  await ann.page.keyboard.press("Escape");
  ann.tell("screen", { serial: 2, screen: sampler("Late") });
  ann.tell("chat", { text: "after the update" });
  await ann.hears("after the update");

  assert.equal(await ann.page.getByRole("dialog").isVisible(), false);
  await until("the close is sent", () =>
    ann.sent.some(({ type, serial }) => type === "close" && serial === 2),
  );
  assert.deepEqual(ann.complaints, []);
});

test("the server's long texts wrap inside their boxes", async () => {
  const { page } = ann;
  ann.tell("hud", { elements: [text(longWord)], built_in: builtIn });
  await page.locator(".hud-text").waitFor();
  assertWithin(await textBox(page, ".hud-text", ".hud"), "a HUD text");

  const label = `${longWord} and more`;
  const fields: Screen["elements"] = [
    { type: "text_field", at: [0, 0, 4, 1.1], name: "title", label, text: "" },
    { type: "text_area", at: [4, 0, 4, 2], name: "body", label, text: "" },
  ];
  ann.tell("screen", { serial: 3, screen: { size: [8, 2], elements: fields } });
  for (const field of [".text_field", ".text_area"]) {
    await page.locator(field).waitFor();
    assertWithin(await textBox(page, `${field} span`, field), `the label of a ${field}`);
    const input = await page.locator(`${field} :is(input, textarea)`).boundingBox();
    assert.ok(input!.height > 10, `the label of a ${field} leaves its field no room`);
  }
  await page.keyboard.press("Escape");
});

test("a long reason to end keeps the notice whole, and the name waits in the join form", async () => {
  const { page } = ann;
  ann.tell("goodbye", { reason: longWord });
  const rejoin = page.getByRole("button", { name: "Join again" });
  await rejoin.waitFor();
  assertWithin(await textBox(page, "#disconnect-reason", ".notice"), "the reason");
  const viewport = page.viewportSize()!;
  for (const part of [page.getByRole("heading", { name: "Disconnected" }), rejoin]) {
    const { y, height } = (await part.boundingBox())!;
    assert.ok(y >= 0 && y + height <= viewport.height, "the notice runs out of the window");
  }

  ann.cut();
  await page.route("**", (route) => route.abort());
  await rejoin.click();
  await page.getByText("The server cannot be reached.").waitFor();
  await page.unroute("**");
  await rejoin.click();
  const [name, password] = [page.getByLabel("Name"), page.getByLabel("Password")];
  // The form shows before its script has filled it in.
  await page.getByRole("button", { name: "Join", exact: true }).and(page.locator(":enabled")).waitFor();
  assert.equal(await name.inputValue(), "ann");
  for (const [field, named, autocomplete] of [
    [name, "username", "username"],
    [password, "password", "current-password"],
  ] as const) {
    assert.equal(await field.getAttribute("name"), named);
    assert.equal(await field.getAttribute("autocomplete"), autocomplete);
  }
  assert.ok(await password.evaluate((field) => field === document.activeElement));
  await password.fill("secret");
  await page.getByRole("button", { name: "Join", exact: true }).click();
  await until("ann stands in the world again", () => page.evaluate(() => window.ostwyn?.loaded()));
});
