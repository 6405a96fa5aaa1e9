import * as THREE from "three";
import { heldImage, type Figure, type Figures } from "../objects/figures";
import { handName, movement } from "../protocol";
import { easing } from "../world/geometry";
import type { Kinds } from "../world/kinds";
import type { Light } from "../world/world";

const swingSeconds = 0.28;

/** How an item lies in the hand. */
const grips = {
  block: { position: [0.02, -0.03, 0], rotation: [-0.1, 0.9, 0], size: 0.26 },
  flat: { position: [0.05, 0, 0], rotation: [0, -1.95, 0.25], size: 0.38 },
  hand: { position: [0.04, -0.05, 0], rotation: [0.45, -0.25, 0], size: 0.35 },
} as const;

/** The item in the corner of the view, which swings, and bobs as the player walks. */
export class WieldedItem {
  readonly group = new THREE.Group();
  private figure?: Figure;
  private name?: string;
  /** From 0 to 1 over a stroke. */
  private stroke = 1;
  /** 1 when an item has just been taken up. */
  private lowered = 0;
  private paces = 0;
  private bobbing = 0;

  constructor(
    private readonly figures: Figures,
    private readonly kinds: Kinds,
  ) {}

  swing(): void {
    if (this.stroke > 0.5) this.stroke = 0;
  }

  hold(name: string): void {
    if (name === this.name) return;
    this.name = name;
    this.lowered = 1;
    const before = this.figure;
    this.figure = this.figures.item(name);
    if (before) this.figure.light.copy(before.light);
    before?.discard();

    const item = this.kinds.named(name);
    const isBlock = item?.type === "node" && !heldImage(item);
    const { position, rotation, size } = grips[name === handName ? "hand" : isBlock ? "block" : "flat"];
    this.figure.position.fromArray(position);
    this.figure.rotation.set(rotation[0], rotation[1], rotation[2]);
    this.figure.scale.multiplyScalar(size);
    this.group.add(this.figure);
  }

  pose(seconds: number, walkingSpeed: number, light: Light, aspect: number): void {
    this.stroke = Math.min(1, this.stroke + seconds / swingSeconds);
    this.lowered *= 1 - easing(14, seconds);
    this.paces += seconds * walkingSpeed * 1.8;
    this.bobbing += (walkingSpeed / movement.walkSpeed - this.bobbing) * easing(8, seconds);
    this.figure?.illuminate(light, easing(10, seconds));

    const swung = Math.sin(Math.PI * this.stroke ** 0.7);
    const [sway, bounce] = [Math.sin(this.paces), -Math.abs(Math.cos(this.paces))];
    this.group.position.set(
      0.34 * Math.min(aspect, 2) - 0.22 * swung + 0.02 * this.bobbing * sway,
      -0.36 - 0.4 * this.lowered + 0.03 * swung + 0.02 * this.bobbing * bounce,
      1 + 0.15 * swung,
    );
    this.group.rotation.set(0.9 * swung, -0.3 * swung, 0.25 * swung);
  }
}
