import { hotbarSlots, type Key } from "../protocol";
import type { Ui } from "../ui/interface";

/** By their place on the keyboard, whatever its layout. */
const keyBindings: Record<string, Key> = {
  KeyW: "forward",
  KeyS: "backward",
  KeyA: "left",
  KeyD: "right",
  Space: "jump",
  ShiftLeft: "sneak",
  ShiftRight: "sneak",
};

const [leftButton, rightButton] = [0, 2];
const radiansPerPixel = 0.0024;
/** A touchpad sends many small turns of the wheel where a mouse sends one. */
const wheelPixelsPerSlot = 40;

export interface Commands {
  /** Told before and after a key or a button changes, so that even a press between two frames counts. */
  catchUp(): void;
  turn(yaw: number, pitch: number): void;
  select(slot: number): void;
  scroll(slots: number): void;
  drop(): void;
}

/** The keyboard and the mouse, for as long as no screen or chat line has them. */
export class Controls {
  readonly keys = new Set<Key>();
  rightHeld = false;
  private wheel = 0;

  constructor(
    private readonly canvas: HTMLElement,
    private readonly ui: Ui,
    private readonly commands: Commands,
  ) {
    addEventListener("keydown", (event) => this.keyDown(event));
    addEventListener("keyup", (event) => this.setKey(keyBindings[event.code], false));
    canvas.addEventListener("mousedown", ({ button }) =>
      this.hasPointer ? this.setButton(button, true) : this.takePointer(),
    );
    addEventListener("mouseup", ({ button }) => this.setButton(button, false));
    addEventListener("mousemove", ({ movementX, movementY }) => {
      if (this.hasPointer) commands.turn(-movementX * radiansPerPixel, -movementY * radiansPerPixel);
    });
    canvas.addEventListener("wheel", (event) => this.turnWheel(event), { passive: true });
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    addEventListener("blur", () => this.letGo());
    document.addEventListener("pointerlockchange", () => this.hasPointer || this.letGo());
    ui.onHoldChange((holdsInput) => {
      this.letGo();
      if (holdsInput) document.exitPointerLock();
      else this.takePointer();
    });
  }

  get hasPointer(): boolean {
    return document.pointerLockElement === this.canvas;
  }

  /** A browser refuses unless a click or a key led here. The player is then asked to click. */
  private takePointer(): void {
    if (!this.ui.holdsInput) Promise.resolve(this.canvas.requestPointerLock()).catch(() => {});
  }

  private keyDown(event: KeyboardEvent): void {
    if (this.ui.holdsInput || event.ctrlKey || event.metaKey || event.altKey) return;
    const digit = Number(/^Digit(\d)$/.exec(event.code)?.[1]);
    if (event.code in keyBindings) this.setKey(keyBindings[event.code], true);
    else if (digit >= 1 && digit <= hotbarSlots) this.commands.select(digit - 1);
    else if (event.code === "KeyQ" && !event.repeat) this.commands.drop();
    else return;
    event.preventDefault();
  }

  private setKey(key: Key | undefined, down: boolean): void {
    if (key && this.keys.has(key) !== down)
      this.change(() => (down ? this.keys.add(key) : this.keys.delete(key)));
  }

  private setButton(button: number, down: boolean): void {
    if (button === leftButton) this.setKey("dig", down);
    if (button === rightButton) this.change(() => (this.rightHeld = down));
  }

  private change(apply: () => void): void {
    this.commands.catchUp();
    apply();
    this.commands.catchUp();
  }

  private turnWheel({ deltaY, deltaMode }: WheelEvent): void {
    this.wheel += deltaMode === WheelEvent.DOM_DELTA_PIXEL ? deltaY : deltaY * wheelPixelsPerSlot;
    if (Math.abs(this.wheel) < wheelPixelsPerSlot) return;
    this.commands.scroll(Math.sign(this.wheel));
    this.wheel = 0;
  }

  private letGo(): void {
    this.keys.clear();
    this.rightHeld = false;
  }
}
