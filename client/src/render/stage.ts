import * as THREE from "three";
import type { Vec3 } from "../world/geometry";

export interface Viewpoint {
  eyes: Vec3;
  yaw: number;
  pitch: number;
}

/** A scene whose contents lie in the game's coordinates, of which those of three.js are the mirror image. */
class GameScene extends THREE.Scene {
  readonly camera: THREE.PerspectiveCamera;

  constructor(fieldOfView: number, far: number) {
    super();
    this.scale.x = -1;
    this.camera = new THREE.PerspectiveCamera(fieldOfView, 1, 0.08, far);
    this.viewFrom({ eyes: [0, 0, 0], yaw: 0, pitch: 0 });
  }

  viewFrom({ eyes: [x, y, z], yaw, pitch }: Viewpoint): void {
    this.camera.position.set(-x, y, z);
    this.camera.rotation.set(pitch, yaw + Math.PI, 0, "YXZ");
  }
}

/** Turns a picture, whose front is its -z side, to the viewer. */
export function towardsViewer({ yaw, pitch }: Viewpoint): THREE.Euler {
  return new THREE.Euler(-pitch, -yaw, 0, "YXZ");
}

/** The canvas and what is drawn on it. */
export class Stage {
  readonly world: GameScene;
  /** Drawn over the world, from the origin along +z, so that the wielded item never sinks into a wall. */
  readonly foreground = new GameScene(55, 10);
  private readonly renderer = new THREE.WebGLRenderer({ powerPreference: "high-performance" });

  constructor(parent: HTMLElement, viewDistance: number) {
    this.world = new GameScene(72, viewDistance + 16);
    this.renderer.autoClear = this.renderer.info.autoReset = false;
    parent.append(this.canvas);
    new ResizeObserver(() => this.resize(parent.clientWidth, parent.clientHeight)).observe(parent);
  }

  get canvas(): HTMLCanvasElement {
    return this.renderer.domElement;
  }

  /** Of the last frame. */
  get drawCalls(): number {
    return this.renderer.info.render.calls;
  }

  draw(viewpoint: Viewpoint): void {
    this.world.viewFrom(viewpoint);
    this.renderer.info.reset();
    for (const scene of [this.world, this.foreground]) {
      this.renderer.clearDepth();
      this.renderer.render(scene, scene.camera);
    }
  }

  private resize(width: number, height: number): void {
    this.renderer.setPixelRatio(Math.min(devicePixelRatio, 2));
    this.renderer.setSize(width, height);
    for (const { camera } of [this.world, this.foreground]) {
      camera.aspect = width / Math.max(height, 1);
      camera.updateProjectionMatrix();
    }
  }
}
