import type { Connection } from "../connection";
import { maxBreath, type ServerMessages } from "../protocol";
import type { Surroundings } from "../render/atmosphere";
import { element } from "../ui/dom";
import type { Pictures } from "../ui/interface";
import { drawElement } from "./elements";
import { Hotbar } from "./hotbar";
import "./hud.css";

const flashMilliseconds = 450;

/** What the HUD shows that does not come from the server. */
export interface Situation {
  slot: number;
  hoverText: string;
  tint: Surroundings["tint"];
  /** The pointer is free, and no screen needs it. */
  awaitsClick: boolean;
}

const part = (className: string, ...children: string[]) => element("div", { className }, ...children);

/** What lies over the world while one plays. */
export class Hud {
  private readonly tint = part("hud-tint");
  private readonly flash = part("hud-flash");
  private readonly hover = part("hud-hover");
  private readonly prompt = part("hud-prompt", "Click to play");
  private readonly health = part("hud-gauge hud-health");
  private readonly breath = part("hud-gauge hud-breath");
  private readonly elements = part("hud-elements");
  private readonly hotbar: Hotbar;
  private hp = 0;

  constructor(parent: HTMLElement, connection: Connection, pictures: Pictures) {
    this.hotbar = new Hotbar(pictures);
    const hud = part("hud");
    hud.append(this.tint, this.flash, part("hud-crosshair"), this.hotbar.element, this.health, this.breath);
    hud.append(this.elements, this.hover, this.prompt);
    parent.append(hud);

    const { damage } = connection.welcome;
    this.health.hidden = this.breath.hidden = !damage;
    connection.on("carried", ({ stacks }) => this.hotbar.setStacks(stacks));
    connection.on("vitals", (vitals) => this.showVitals(vitals));
    connection.on("hud", ({ elements, built_in }) => {
      this.elements.replaceChildren(...elements.map((shown) => drawElement(shown, pictures)));
      this.health.hidden = !damage || !built_in.health_bar;
      this.breath.hidden = !damage || !built_in.breath_bar;
      this.hotbar.setImages(built_in);
    });
  }

  update({ slot, hoverText, tint, awaitsClick }: Situation): void {
    this.hotbar.select(slot);
    if (this.hover.textContent !== hoverText) this.hover.textContent = hoverText;
    this.prompt.hidden = !awaitsClick;
    this.tint.style.background = tint
      ? `rgb(${tint.colour.map((share) => share * 255)},${tint.strength})`
      : "";
  }

  private showVitals({ hp, breath }: ServerMessages["vitals"]): void {
    if (hp < this.hp) this.flash.animate({ opacity: [1, 0] }, flashMilliseconds);
    this.hp = hp;
    this.health.style.setProperty("--icons", String(hp / 2));
    this.breath.style.setProperty("--icons", String(breath < maxBreath ? breath : 0));
  }
}
