import type { Connection } from "../connection";
import { type Screen, type ServerMessages, inventorySerial } from "../protocol";
import type { Submit } from "./controls";
import { byId } from "./dom";
import type { Pictures } from "./interface";
import { ScreenView } from "./screen_view";
import { Slots } from "./slots";

interface Content {
  serial: number;
  screen: Screen;
  grids: ServerMessages["slots"]["grids"];
}

/** Which screen is open: the inventory, which the player opens, or one that the server opened. */
export class Screens {
  private readonly view: ScreenView;
  private readonly slots: Slots;
  private inventory: Content = { serial: inventorySerial, screen: { size: [0, 0], elements: [] }, grids: {} };
  private current?: Content;
  private drawn?: Content;
  /** Updates to a screen that the player has closed may still be on their way. */
  private closedSerial?: number;

  constructor(
    private readonly connection: Connection,
    pictures: Pictures,
    private readonly onToggle: () => void,
  ) {
    this.view = new ScreenView(pictures, this.submit);
    this.slots = new Slots(pictures, (from, to, count) => {
      if (this.current) connection.send("transfer", { serial: this.current.serial, from, to, count });
    });
    byId("screen-close").onclick = () => this.close();

    connection.on("inventory_screen", ({ screen }) => {
      const wasOpen = this.current === this.inventory;
      this.inventory = { serial: inventorySerial, screen, grids: {} };
      if (wasOpen) this.show(this.inventory);
    });
    connection.on("screen", ({ serial, screen }) => {
      if (serial !== this.closedSerial) this.show({ serial, screen, grids: {} });
    });
    connection.on("screen_closed", ({ serial }) => {
      if (serial === this.current?.serial) this.show(undefined);
    });
    connection.on("slots", ({ serial, grids }) => {
      const content = serial === inventorySerial ? this.inventory : this.current;
      if (content?.serial !== serial) return;
      Object.assign(content.grids, grids);
      if (content === this.current) this.show(content);
    });
  }

  get isOpen(): boolean {
    return this.current !== undefined;
  }

  openInventory(): void {
    this.show(this.inventory);
  }

  close(): void {
    if (!this.current) return;
    this.closedSerial = this.current.serial;
    this.connection.send("close", { serial: this.current.serial });
    this.show(undefined);
  }

  private readonly submit: Submit = (trigger, exit = false) => {
    if (!this.current) return;
    const fields = this.view.fields();
    if (trigger?.name) fields[trigger.name] = trigger.value;
    this.connection.send("submit", { serial: this.current.serial, fields, exit });
    // Any other screen is the server's to close, and it may put the next in its place.
    if (exit && this.current === this.inventory) this.show(undefined);
  };

  private show(content: Content | undefined): void {
    this.current = content;
    // Once the step's other messages are in: a screen and what its grids show come one after the other.
    queueMicrotask(() => this.draw());
    this.onToggle();
  }

  private draw(): void {
    const { current, drawn } = this;
    this.drawn = current;
    byId("screen").hidden = !current;
    if (!current) {
      this.view.clear();
      return this.slots.show([]);
    }

    if (current !== drawn) this.view.draw(current.screen, current.serial !== drawn?.serial);
    const grids = current.screen.elements.flatMap((grid, index) =>
      grid.type === "slots"
        ? [{ grid, node: this.view.nodeAt(index), stacks: current.grids[index] ?? [] }]
        : [],
    );
    this.slots.show(grids);
    if (!drawn && grids.length === 0) this.view.focusFirstText();
  }
}
