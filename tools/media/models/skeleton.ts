import { Box3, MathUtils, Object3D, Vector3 } from "three";
import { type Angles, type Box, directions, type Figure } from "./figure";
import type { Move, Side } from "./motion";

/** One box on one side of a figure, with its origin at the hinge. */
export class Bone extends Object3D {
  /** The middle of the box, seen from the hinge. */
  readonly centre: Vector3;
  readonly size: Vector3;

  constructor(
    readonly box: Box,
    readonly side: Side,
    readonly paired: boolean,
    parent?: Bone,
  ) {
    super();
    const [name, , grows, size, offset = [0, 0, 0]] = box;
    const mirror = new Vector3(side, 1, 1);
    const outward = new Vector3(...directions[grows]).multiply(mirror).multiplyScalar(0.5);
    this.name = paired ? `${name}_${side === 1 ? "left" : "right"}` : name;
    this.size = new Vector3(...size);
    this.centre = this.size.clone().multiply(outward);
    if (!parent) return;
    this.position.fromArray(offset).multiply(mirror).add(parent.centre);
    this.position.add(outward.multiply(parent.size));
    parent.add(this);
  }

  turn(move: Move, phase: number) {
    const [name, , , , , tilt = [0]] = this.box;
    const total = new Vector3();
    const add = ([pitch, yaw = 0, roll = 0]: Angles, strength: number) =>
      total.addScaledVector(new Vector3(pitch, yaw * this.side, roll * this.side), strength);
    add(tilt, 1);
    for (const motion of move) {
      if ("box" in motion && motion.box === name) add(motion.angles, motion.strength(phase, this.side));
    }
    this.rotation.setFromVector3(total.multiplyScalar(MathUtils.DEG2RAD), "YXZ");
  }

  get lowestPoint(): number {
    const [, , , , , , worn] = this.box;
    if (worn) return Infinity;
    return new Box3().setFromCenterAndSize(this.centre, this.size).applyMatrix4(this.matrixWorld).min.y;
  }
}

/** A figure's bones, with the ground at y = 0. */
export class Skeleton {
  readonly bones: Bone[] = [];
  private readonly restingHeight: number;

  constructor(private readonly figure: Figure) {
    for (const box of figure.boxes) this.bones.push(...this.bonesFor(box));
    this.restingHeight = this.turnBones([], 0);
    this.pose([], 0);
  }

  get root(): Bone {
    return this.bones[0];
  }

  /** A walker is set down on its lowest point, so bent legs, sitting and lying need no heights of their own. */
  pose(move: Move, phase: number) {
    const standingHeight = this.turnBones(move, phase);
    this.root.position.y = this.figure.flies ? this.restingHeight : standingHeight;
    for (const motion of move) {
      if ("rise" in motion) this.root.position.y += motion.rise * motion.strength(phase, 1);
    }
  }

  /** Returns how far the root then is above the lowest point. */
  private turnBones(move: Move, phase: number): number {
    for (const bone of this.bones) bone.turn(move, phase);
    this.root.updateMatrixWorld();
    return this.root.position.y - Math.min(...this.bones.map((bone) => bone.lowestPoint));
  }

  private bonesFor(box: Box): Bone[] {
    const [name, parentName, grows, , [sideways] = [0], , worn] = box;
    if (parentName === null) return [new Bone(box, 1, false)];

    const parents = this.bones.filter((bone) => bone.box[0] === parentName);
    if (parents.length === 0) throw new Error(`${this.figure.name}: ${name} has no parent ${parentName}`);
    if (!parents[0].paired && grows !== "out" && sideways === 0) return [new Bone(box, 1, false, parents[0])];

    const sides: Side[] = worn?.rightOnly ? [-1] : [1, -1];
    const parentOn = (side: Side) => parents.find((parent) => parent.side === side) ?? parents[0];
    return sides.map((side) => new Bone(box, side, true, parentOn(side)));
  }
}
