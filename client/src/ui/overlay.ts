import { fetchAgain } from "../again";
import { busyServer, type Connection } from "../connection";
import { Chat } from "./chat";
import { byId } from "./dom";
import type { Pictures, Ui } from "./interface";
import { Screens } from "./screens";

const inventoryKeys = ["KeyE", "KeyI"];
const chatKeys = ["KeyT", "Enter", "NumpadEnter"];

/** All that lies over the game, and which of it a key is for. */
export class Overlay implements Ui {
  private readonly loading = byId("loading");
  private readonly death = byId("death");
  private readonly disconnected = byId("disconnected");
  private readonly chat: Chat;
  private readonly screens: Screens;
  private readonly holdHandlers: ((holdsInput: boolean) => void)[] = [];
  private held = true;

  constructor(connection: Connection, pictures: Pictures) {
    this.chat = new Chat(connection, () => this.noteHold());
    this.screens = new Screens(connection, pictures, () => {
      if (this.screens.isOpen && this.chat.isOpen) this.chat.close();
      this.noteHold();
    });

    connection.on("vitals", ({ hp }) => this.showDeath(hp === 0));
    connection.on("goodbye", ({ reason }) => this.showDisconnection(reason));
    byId("respawn").onclick = () => connection.send("respawn", {});
    byId("rejoin").onclick = () => void this.rejoin();
    addEventListener("keydown", (event) => {
      if (this.press(event)) event.preventDefault();
    });
  }

  get holdsInput(): boolean {
    const notices = [this.loading, this.death, this.disconnected];
    return this.chat.isOpen || this.screens.isOpen || notices.some((notice) => !notice.hidden);
  }

  onHoldChange(handler: (holdsInput: boolean) => void): void {
    this.holdHandlers.push(handler);
  }

  setProgress(fraction: number): void {
    if (this.loading.hidden) return;
    byId<HTMLProgressElement>("loading-progress").value = fraction;
    this.loading.hidden = fraction >= 1;
    this.noteHold();
  }

  private noteHold(): void {
    if (this.held === this.holdsInput) return;
    this.held = this.holdsInput;
    for (const handler of this.holdHandlers) handler(this.held);
  }

  private showDeath(dead: boolean): void {
    this.death.hidden = !dead;
    if (dead) this.screens.close();
    this.noteHold();
  }

  private showDisconnection(reason: string): void {
    byId("disconnect-reason").textContent = reason;
    this.disconnected.hidden = false;
    this.screens.close();
    this.chat.close();
  }

  /** While the server is away, the notice stays, for the browser's page of errors would forget the player. */
  private async rejoin(): Promise<void> {
    const page = await fetchAgain(location.pathname + location.search, { cache: "no-store" }).catch(
      () => undefined,
    );
    if (page?.ok) location.reload();
    else byId("disconnect-reason").textContent = page ? busyServer : "The server cannot be reached.";
  }

  /** False for a key that is the game's or the browser's. */
  private press(event: KeyboardEvent): boolean {
    if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return false;
    if (!this.loading.hidden || !this.disconnected.hidden) return false;
    if (this.chat.isOpen) return this.chat.press(event.key);
    if (event.repeat) return false;
    return this.screens.isOpen ? this.pressOnScreen(event) : this.pressInWorld(event);
  }

  private pressOnScreen({ code, target }: KeyboardEvent): boolean {
    const typing = (target as Element).matches("input:not([type=checkbox]), textarea, select");
    const closes = code === "Escape" || (inventoryKeys.includes(code) && !typing);
    if (closes) this.screens.close();
    return closes;
  }

  private pressInWorld({ code, key, target }: KeyboardEvent): boolean {
    if (key === "Enter" && target === byId("respawn")) return false;
    if (key === "/") this.chat.open("/");
    else if (chatKeys.includes(code)) this.chat.open("");
    else if (inventoryKeys.includes(code) && this.death.hidden) this.screens.openInventory();
    else return false;
    return true;
  }
}
