import type { Connection } from "../connection";
import { maxChatLength } from "../protocol";
import { byId, cutToBytes, element } from "./dom";

const keptMessages = 200;
const shownMilliseconds = 15_000;

/** The latest messages, and while it is open all of them and the line to type in. */
export class Chat {
  private readonly log = byId("chat-log");
  private readonly line = byId<HTMLInputElement>("chat-line");
  private readonly sent: string[] = [];
  /** Which of the sent lines the arrow keys have come to; past the last for a new one. */
  private recalled = 0;
  private draft = "";

  constructor(
    private readonly connection: Connection,
    private readonly onToggle: () => void,
  ) {
    this.line.maxLength = maxChatLength;
    connection.on("chat", ({ text }) => this.add(text));
    addEventListener("mousedown", ({ target }) => {
      if (this.isOpen && !byId("chat").contains(target as Node)) this.close();
    });
  }

  get isOpen(): boolean {
    return !this.line.hidden;
  }

  open(beginning: string): void {
    this.toggle(true);
    this.line.value = beginning;
    this.line.focus();
    this.recalled = this.sent.length;
  }

  close(): void {
    this.toggle(false);
  }

  /** While it is open. False for a key that it leaves to the browser. */
  press(key: string): boolean {
    if (key === "Enter") this.send();
    else if (key === "Escape") this.close();
    else if (key === "ArrowUp") this.recall(this.recalled - 1);
    else if (key === "ArrowDown") this.recall(this.recalled + 1);
    else return false;
    return true;
  }

  private toggle(open: boolean): void {
    this.line.hidden = !open;
    byId("chat").classList.toggle("open", open);
    this.log.scrollTop = this.log.scrollHeight;
    this.onToggle();
  }

  private send(): void {
    const text = cutToBytes(this.line.value, maxChatLength);
    if (text.trim()) {
      this.connection.send("chat", { text });
      if (text !== this.sent.at(-1)) this.sent.push(text);
    }
    this.close();
  }

  private recall(index: number): void {
    if (index < 0 || index > this.sent.length) return;
    if (this.recalled === this.sent.length) this.draft = this.line.value;
    this.recalled = index;
    this.line.value = this.sent[index] ?? this.draft;
  }

  private add(text: string): void {
    const { log } = this;
    const readingBack = this.isOpen && log.scrollTop + log.clientHeight < log.scrollHeight - 1;
    const message = log.appendChild(element("p", {}, text));
    setTimeout(() => message.classList.add("old"), shownMilliseconds);
    if (log.children.length > keptMessages) log.firstElementChild?.remove();
    if (!readingBack) log.scrollTop = log.scrollHeight;
  }
}
