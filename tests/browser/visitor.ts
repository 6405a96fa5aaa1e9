import { existsSync } from "node:fs";
import { delimiter, join } from "node:path";
import { type Browser, type Locator, type Page, type WebSocketRoute, chromium } from "playwright-core";
import type { ClientMessages, ServerMessages, Vec3 } from "../../client/src/protocol";
import { patience, until } from "./server_process";

export function launchBrowser(): Promise<Browser> {
  const folders = (process.env.PATH ?? "").split(delimiter);
  const executablePath = folders.map((folder) => join(folder, "chromium")).find(existsSync);
  if (!executablePath) throw new Error("These tests need chromium on the PATH");
  return chromium.launch({
    executablePath,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
}

/** Somebody at a browser. The test sits on their socket too, and can speak in the name of either end. */
export class Visitor {
  /** What the page logged as an error or a warning, or threw. */
  readonly complaints: string[] = [];
  /** The page's messages, and the types of the server's. */
  readonly sent: ({ type: string } & Record<string, unknown>)[] = [];
  readonly received: string[] = [];
  private ends?: { page: WebSocketRoute; server: WebSocketRoute };

  private constructor(readonly page: Page) {}

  /** The window is small, for the pictures are drawn without a graphics card. */
  static async arrive(
    browser: Browser,
    url: string,
    viewport = { width: 480, height: 360 },
  ): Promise<Visitor> {
    const page = await browser.newPage({ viewport });
    const visitor = new Visitor(page);
    page.setDefaultTimeout(patience);
    page.on("pageerror", (error) => visitor.complaints.push(error.message));
    page.on("console", (line) => {
      if (line.type() === "error" || /media file/.test(line.text())) visitor.complaints.push(line.text());
    });
    await page.routeWebSocket(/socket/, (route) => visitor.tap(route));
    await page.goto(url);
    return visitor;
  }

  private tap(page: WebSocketRoute): void {
    const server = page.connectToServer();
    this.ends = { page, server };
    page.onMessage((frame) => {
      this.sent.push(JSON.parse(String(frame)));
      server.send(frame);
    });
    server.onMessage((frame) => {
      if (typeof frame === "string") for (const { type } of JSON.parse(frame)) this.received.push(type);
      page.send(frame);
    });
  }

  forge<T extends keyof ClientMessages>(type: T, message: ClientMessages[T]): void {
    this.ends?.server.send(JSON.stringify({ type, ...message }));
  }

  tell<T extends keyof ServerMessages>(type: T, message: ServerMessages[T]): void {
    this.ends?.page.send(JSON.stringify([{ type, ...message }]));
  }

  /** Ends the socket at both ends without a word, as a network that fails does. */
  cut(): void {
    void this.ends?.page.close();
    void this.ends?.server.close();
  }

  async knock(name: string, password: string): Promise<void> {
    await this.page.getByLabel("Name").fill(name);
    await this.page.getByLabel("Password").fill(password);
    await this.page.getByRole("button", { name: "Join", exact: true }).click();
  }

  async join(name: string): Promise<void> {
    await this.knock(name, "secret");
    await until(`${name} stands in the world`, () =>
      this.page.evaluate(() => window.ostwyn?.loaded() && window.ostwyn.onGround()),
    );
  }

  // In the world.

  position(): Promise<Vec3> {
    return this.page.evaluate(() => window.ostwyn.position());
  }

  nodeAt(cell: Vec3): Promise<string> {
    return this.page.evaluate((at) => window.ostwyn.nodeAt(at).name, cell);
  }

  async seesNode(cell: Vec3, name: string): Promise<void> {
    await until(`${name} is at ${cell}`, async () => (await this.nodeAt(cell)) === name);
  }

  whereIs(player: string): Promise<Vec3 | undefined> {
    return this.page.evaluate(
      (name) => window.ostwyn.objects().find((it) => it.player === name)?.position,
      player,
    );
  }

  /** Takes the pointer if the game does not have it, and turns the view. */
  async lookAt(point: Vec3): Promise<void> {
    await until("the game has the pointer", async () => {
      if (await this.page.evaluate(() => document.pointerLockElement !== null)) return true;
      await this.page.locator("#game canvas").first().click();
    });
    await this.page.evaluate((at) => window.ostwyn.lookAt(at), point);
  }

  /** Where the pointer is, so that the view does not turn. */
  async click(button: "left" | "right"): Promise<void> {
    await this.page.mouse.down({ button });
    await this.page.mouse.up({ button });
  }

  async wield(item: string): Promise<void> {
    let slot = 0;
    await until(`${item} is wielded`, async () => {
      await this.page.keyboard.press(`Digit${(slot++ % 8) + 1}`);
      return this.page.evaluate((name) => window.ostwyn.wielded()?.name === name, item);
    });
  }

  async say(line: string): Promise<void> {
    await this.page.keyboard.press("t");
    await this.page.keyboard.insertText(line);
    await this.page.keyboard.press("Enter");
  }

  async hears(text: string): Promise<void> {
    await this.page.getByRole("log").getByText(text).first().waitFor({ state: "attached" });
  }

  // On a screen.

  /** A grid is named by whose it is and its list, such as "viewer main". */
  slot(grid: string, index = 0): Locator {
    return this.page.locator(`[data-shows="${grid}"] .slot`).nth(index);
  }

  /** The first slot that shows the item, or for "" the first empty one. */
  slotWith(grid: string, item: string): Locator {
    return this.page.locator(`[data-shows="${grid}"] .slot[data-describes="${item}"]`).first();
  }

  async seesStack(slot: Locator, item: string, count: number): Promise<void> {
    await slot.and(this.page.locator(`[data-stack^="${item} ${count} "]`)).waitFor();
  }
}
