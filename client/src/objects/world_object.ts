import * as THREE from "three";
import { Footsteps, type Sounds } from "../media/sounds";
import { stepSeconds, type ObjectLook } from "../protocol";
import { towardsViewer, type Viewpoint } from "../render/stage";
import { add, distance, easing, lookDirection, mix, raised, scaled, type Vec3 } from "../world/geometry";
import type { World } from "../world/world";
import type { Figure } from "./figures";
import type { NameTag } from "./name_tag";

/** An object glides to each new place over two steps, so that one late message does not make it stutter. */
const glideSeconds = 2 * stepSeconds;
/** What moves further than this in one step was put there, and does not glide. */
const longestGlide = 8;
const spinPerSecond = 1.2;

/** A player or an entity, as it is drawn. */
export class WorldObject {
  position: Vec3 = [0, 0, 0];
  yaw = 0;
  figure?: Figure;
  /** A player's name, for everyone else. */
  nameTag?: NameTag;

  private measured?: { figure: Figure; top: number };
  private glide?: { from: Vec3; to: Vec3; yaw: number; seconds: number };
  private animationSeconds = 0;
  private spin = Math.random() * 2 * Math.PI;
  private readonly footsteps: Footsteps;

  constructor(
    public look: ObjectLook,
    private readonly world: World,
    sounds: Sounds,
  ) {
    this.footsteps = new Footsteps(world, sounds);
  }

  /** Where its model and what is attached to it are drawn from. */
  get origin(): Vec3 {
    return this.look.player ? raised(this.position, 1) : this.position;
  }

  /** The height of the figure's top, measured as it was first drawn, once its model is there. */
  get headTop(): number | undefined {
    const { figure } = this;
    if (!figure || figure.children.length === 0) return undefined;
    if (this.measured?.figure !== figure) {
      figure.updateWorldMatrix(true, true);
      const box = new THREE.Box3().setFromObject(figure, true);
      this.measured = { figure, top: box.max.y - figure.getWorldPosition(new THREE.Vector3()).y };
    }
    return this.origin[1] + this.measured.top;
  }

  /** Over the head and over what it carries there, such as a health bar. Whether there is a head. */
  poseNameTag({ eyes }: Viewpoint, carried: WorldObject[]): boolean {
    const head = this.figure?.visible ? this.headTop : undefined;
    if (head === undefined) return false;
    const tops = carried.flatMap(({ figure }) =>
      figure?.visible ? [new THREE.Box3().setFromObject(figure, true).max.y] : [],
    );
    this.nameTag?.pose([this.origin[0], Math.max(head, ...tops), this.origin[2]], eyes);
    return true;
  }

  setLook(look: ObjectLook): void {
    const [before, now] = [this.look.animation, look.animation];
    if (before.first !== now.first || before.last !== now.last) this.animationSeconds = 0;
    this.look = look;
  }

  moveTo(to: Vec3, yaw: number): void {
    if (!this.glide || distance(this.glide.to, to) > longestGlide) [this.position, this.yaw] = [to, yaw];
    this.glide = { from: this.position, to, yaw, seconds: 0 };
  }

  advance(seconds: number): void {
    this.animationSeconds += seconds;
    this.spin += seconds * spinPerSecond;
    const { glide } = this;
    if (!glide) return;
    glide.seconds += seconds;
    this.position = mix(glide.from, glide.to, Math.min(1, glide.seconds / glideSeconds));
    const turn = glide.yaw - this.yaw;
    this.yaw += Math.atan2(Math.sin(turn), Math.cos(turn)) * easing(14, seconds);
  }

  /** The offset is in tenths of a node, and turns with the parent. A rider still faces where they look. */
  follow(parent: WorldObject, [x, y, z]: Vec3): void {
    const [ahead, right] = [lookDirection(parent.yaw), lookDirection(parent.yaw - Math.PI / 2)];
    const offset = raised(add(scaled(right, x), scaled(ahead, z)), y);
    this.position = add(parent.origin, scaled(offset, 0.1));
    if (!this.look.player) this.yaw = parent.yaw;
  }

  pose(viewpoint: Viewpoint): void {
    const { figure, look } = this;
    if (!figure) return;
    figure.position.set(...this.origin);
    if (look.visual === "sprite") figure.rotation.copy(towardsViewer(viewpoint));
    else figure.rotation.y = look.spins ? this.spin : -this.yaw;
    figure.illuminate(this.world.lightAt(raised(this.position, (look.box[1] + look.box[4]) / 2)));

    const { first, last, frames_per_second } = look.animation;
    figure.showFrame(
      first + (last > first ? (this.animationSeconds * frames_per_second) % (last - first) : 0),
    );
    if (look.footsteps && !look.attachment) this.footsteps.follow(raised(this.position, look.box[1]));
  }
}
