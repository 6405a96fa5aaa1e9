import * as THREE from "three";
import { distance, type Vec3 } from "../world/geometry";

/** In nodes, when near. */
const nearHeight = 0.16;
/** Further off, a tag keeps the same share of the view, so that a name across a field is still read. */
const heightPerNode = 0.035;
/** Between the tag and the top of the head, or of what is carried over it. */
const gap = 0.06;

const fontPixels = 40;
const padding = [14, 8];
const font = `600 ${fontPixels}px system-ui, sans-serif`;

function lettering(name: string): HTMLCanvasElement {
  const canvas = document.createElement("canvas");
  const context = canvas.getContext("2d")!;
  context.font = font;
  canvas.width = Math.ceil(context.measureText(name).width) + 2 * padding[0];
  canvas.height = fontPixels + 2 * padding[1];

  context.fillStyle = "rgb(20 14 10 / 0.6)";
  context.beginPath();
  context.roundRect(0, 0, canvas.width, canvas.height, padding[1]);
  context.fill();
  context.font = font;
  context.textAlign = "center";
  context.textBaseline = "middle";
  context.fillStyle = "#fff";
  context.fillText(name, canvas.width / 2, canvas.height / 2);
  return canvas;
}

/** A player's name over their head, facing the viewer, unlit and hidden only by what stands in front of it. */
export class NameTag extends THREE.Sprite {
  private readonly aspect: number;

  constructor(readonly text: string) {
    const canvas = lettering(text);
    const map = new THREE.CanvasTexture(canvas);
    map.colorSpace = THREE.SRGBColorSpace;
    super(new THREE.SpriteMaterial({ map, transparent: true, depthWrite: false, fog: false }));
    this.aspect = canvas.width / canvas.height;
    this.center.set(0.5, 0);
  }

  /** Stands the tag on a head whose top is at `top`. */
  pose([x, top, z]: Vec3, eyes: Vec3): void {
    this.position.set(x, top + gap, z);
    const height = Math.max(nearHeight, heightPerNode * distance(eyes, [x, top, z]));
    this.scale.set(height * this.aspect, height, 1);
  }

  discard(): void {
    this.removeFromParent();
    this.material.map?.dispose();
    this.material.dispose();
  }
}
