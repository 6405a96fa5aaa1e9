// A household behind one address, whose players load the page all at once.

import assert from "node:assert/strict";
import { type Socket, connect } from "node:net";
import { networkInterfaces } from "node:os";
import { after, test } from "node:test";
import type { Browser, Page } from "playwright-core";
import { ServerProcess, until } from "./server_process";
import { launchBrowser } from "./visitor";

// Other machines may come in, so that a page may come straight from an address of this one's.
const server = new ServerProcess("", ["--listen", "0.0.0.0"]);
let browser: Browser | undefined;
after(() => Promise.all([browser?.close(), server.stop()]));

/** Each in a browser of its own, as its proxy passes the household's address on, or straight from the
 * address of the url where none is given. */
async function arrive(url: string, address: string | undefined, failures: string[]): Promise<Page> {
  const context = await browser!.newContext({
    viewport: { width: 320, height: 240 },
    extraHTTPHeaders: address ? { "X-Forwarded-For": address } : {},
  });
  const page = await context.newPage();
  page.on("requestfailed", (request) => failures.push(`${request.url()}: ${request.failure()?.errorText}`));
  page.on("response", (response) => {
    if (response.status() >= 400) failures.push(`${response.url()}: ${response.status()}`);
  });
  await page.goto(url);
  return page;
}

async function join(page: Page, name: string): Promise<void> {
  await page.getByLabel("Name").fill(name);
  await page.getByLabel("Password").fill("secret");
  await page.getByRole("button", { name: "Join", exact: true }).click();
  await until(`${name} stands in the world`, () =>
    page.evaluate(() => window.ostwyn?.loaded() && window.ostwyn.onGround()),
  );
}

test("eight pages of one address load whole at once, and all eight make their accounts and join", async () => {
  browser = await launchBrowser();
  const url = await server.url();
  const failures: string[] = [];
  const names = ["ann", "bob", "cat", "dan", "eve", "fay", "gus", "hal"];
  const pages = await Promise.all(names.map(() => arrive(url, "198.51.100.7", failures)));
  await Promise.all(pages.map((page, index) => join(page, names[index])));

  assert.deepEqual(failures, []);
  for (const name of names)
    assert.match(server.output, new RegExp(`${name} connects from 198\\.51\\.100\\.7`));
  for (const page of pages)
    assert.equal(await page.evaluate(() => document.getElementById("join-waiting")?.hidden), true);
});

/** An address of this machine's that is not loopback's, from which a page comes to the server as a visitor's
 * does that comes straight from its address. */
function visitorsAddress(): string {
  for (const entries of Object.values(networkInterfaces()))
    for (const entry of entries ?? []) if (entry.family === "IPv4" && !entry.internal) return entry.address;
  throw new Error(
    "This machine has no IPv4 address but loopback's, so no page can come to the server as a visitor's " +
      "would: give it one, such as on a veth pair",
  );
}

test("sixteen pages straight from one address, beside eight idle connections of it, all make their accounts and join", async () => {
  browser ??= await launchBrowser();
  const address = visitorsAddress();
  const port = Number(new URL(await server.url()).port);
  const names = Array.from({ length: 16 }, (_, index) => `kin${index}`);
  // As a browser opens them ahead, and says nothing on them.
  const idle = await Promise.all(
    Array.from(
      { length: 8 },
      () =>
        new Promise<Socket>((resolve, reject) => {
          const socket = connect({ host: address, port, localAddress: address }, () => resolve(socket));
          socket.on("error", reject);
        }),
    ),
  );
  const failures: string[] = [];
  const pages = await Promise.all(names.map(() => arrive(`http://${address}:${port}/`, undefined, failures)));
  await Promise.all(pages.map((page, index) => join(page, names[index])));
  for (const socket of idle) socket.destroy();

  assert.deepEqual(failures, []);
  for (const name of names)
    assert.match(server.output, new RegExp(`${name} connects from ${address.replaceAll(".", "\\.")}`));
  await Promise.all(pages.map((page) => page.context().close()));
});

test("a page asks again for what a busy server turned away, and loads whole", async () => {
  browser ??= await launchBrowser();
  const url = await server.url();
  const context = await browser.newContext({ viewport: { width: 320, height: 240 } });
  const page = await context.newPage();
  const complaints: string[] = [];
  page.on("pageerror", (error) => complaints.push(error.message));
  page.on("console", (line) => {
    if (/media file/.test(line.text())) complaints.push(line.text());
  });
  const busy = { status: 503, headers: { "Retry-After": "0" }, body: "Service Unavailable" };
  const turnedAway = new Set<string>();
  // The game's script is turned away until the page has said that it waits for it.
  let isScriptLetIn = false;
  for (const file of ["main.js", "main.css", "icon.svg", "worker.js", "media/default_stone.png"])
    await page.route(`**/${file}*`, (route) => {
      if (turnedAway.has(file) && (file !== "main.js" || isScriptLetIn)) return route.continue();
      turnedAway.add(file);
      return file.endsWith(".svg") ? route.abort("connectionreset") : route.fulfill(busy);
    });
  await page.goto(url);
  await until("the page says that it waits for the busy server", async () =>
    /The server is busy/.test((await page.textContent("#join-waiting")) ?? ""),
  );
  isScriptLetIn = true;
  await join(page, "ivy");

  assert.equal(turnedAway.size, 5);
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.getElementById("join")!).position),
    "fixed",
  );
  assert.notEqual(
    await page.evaluate(() => document.querySelector<HTMLImageElement>("h1 img")?.naturalWidth),
    0,
  );
  assert.deepEqual(complaints, []);
});
