import { ignoreId, movement, type ItemDefinition, type Key } from "../protocol";
import { add, cellOf, cellsBetween, easing, highCorner, lookDirection, lowCorner } from "../world/geometry";
import { moved, raised, scaled, type Box, type Vec3 } from "../world/geometry";
import { isLiquid } from "../world/kinds";
import type { World } from "../world/world";
import { freeDistance, obstaclesNear } from "./collision";

/** Physics runs in steps of this length, however often frames are drawn. */
export const physicsSeconds = 1 / 60;

/** How quickly the velocity follows the keys, per second. */
const grip = { ground: 16, air: 5, liquid: 7 };
/** The depth from which a liquid carries a body, which leaves the eyes of a swimmer well above it. */
const wadingDepth = 0.4;

const held = (keys: ReadonlySet<Key>, more: Key, less: Key) =>
  Number(keys.has(more)) - Number(keys.has(less));

/** The way that the keys lead, of length 1 or 0. */
function heading(keys: ReadonlySet<Key>, yaw: number): Vec3 {
  const [ahead, right] = [held(keys, "forward", "backward"), held(keys, "right", "left")];
  return ahead || right ? lookDirection(yaw - Math.atan2(right, ahead)) : [0, 0, 0];
}

/** The player's own body, which moves at once and tells the server afterwards. */
export class Body {
  /** At the feet. */
  position: Vec3 = [0, 0, 0];
  velocity: Vec3 = [0, 0, 0];
  onGround = false;
  /** How far the last step lifted it onto a ledge. */
  steppedUp = 0;
  private againstWall = false;

  constructor(private readonly world: World) {}

  get box(): Box {
    return moved(movement.body, this.position);
  }

  place(position: Vec3): void {
    this.position = position;
    this.velocity = [0, 0, 0];
    this.onGround = false;
  }

  step(keys: ReadonlySet<Key>, yaw: number): void {
    this.steppedUp = 0;
    const touched = this.kindsTouched();
    if (touched.some((kind) => kind.id === ignoreId)) return;

    const liquid = [wadingDepth, 1.2]
      .map((up) => this.world.kindAt(raised(this.position, up)))
      .find(isLiquid);
    const onLadder = touched.some((kind) => kind.climbable);
    const hindrance = Math.max(1, liquid?.liquid.viscosity ?? 1);
    const before = this.velocity[1];
    this.steer(keys, yaw, liquid !== undefined, hindrance);

    if (onLadder) this.velocity[1] = (held(keys, "jump", "sneak") * movement.climbSpeed) / hindrance;
    else if (liquid) this.swim(keys, hindrance);
    else this.fall(keys);
    // Taking the mean keeps the arc of a jump exact.
    const rise = onLadder || liquid || this.onGround ? this.velocity[1] : (before + this.velocity[1]) / 2;
    this.move(rise * physicsSeconds, keys.has("sneak"), this.onGround || liquid !== undefined || onLadder);
  }

  private kindsTouched(): ItemDefinition[] {
    const low = cellOf(add(lowCorner(this.box), [0.01, 0.01, 0.01]));
    const high = cellOf(add(highCorner(this.box), [-0.01, -0.01, -0.01]));
    return Array.from(cellsBetween(low, high), (cell) => this.world.node(cell).kind);
  }

  private steer(keys: ReadonlySet<Key>, yaw: number, swimming: boolean, hindrance: number): void {
    const walking = keys.has("sneak") ? movement.sneakSpeed : movement.walkSpeed;
    const wanted = scaled(heading(keys, yaw), swimming ? movement.swimSpeed / hindrance : walking);
    const rate = swimming ? grip.liquid * hindrance : this.onGround ? grip.ground : grip.air;
    for (const axis of [0, 2]) {
      this.velocity[axis] += (wanted[axis] - this.velocity[axis]) * easing(rate, physicsSeconds);
      if (wanted[axis] === 0 && Math.abs(this.velocity[axis]) < 0.02) this.velocity[axis] = 0;
    }
  }

  private swim(keys: ReadonlySet<Key>, hindrance: number): void {
    const wanted = (held(keys, "jump", "sneak") * movement.swimSpeed || -movement.sinkSpeed) / hindrance;
    this.velocity[1] += (wanted - this.velocity[1]) * easing(grip.liquid * hindrance, physicsSeconds);
    // At the surface, a swimmer who pushes against the bank heaves themself out.
    const atSurface = !isLiquid(this.world.kindAt(raised(this.position, wadingDepth + 0.1)));
    if (keys.has("jump") && this.againstWall && atSurface) this.velocity[1] = movement.jumpSpeed;
  }

  private fall(keys: ReadonlySet<Key>): void {
    const gained = movement.gravity * physicsSeconds;
    if (this.onGround && keys.has("jump")) this.velocity[1] = movement.jumpSpeed - gained;
    else this.velocity[1] = Math.max(-movement.maxFallSpeed, this.velocity[1] - gained);
  }

  private move(rise: number, sneaking: boolean, mayStepUp: boolean): void {
    const obstacles = obstaclesNear(this.world, this.box);
    const risen = freeDistance(obstacles, this.box, 1, rise);
    this.position = raised(this.position, risen);
    this.onGround = rise < 0 && risen !== rise;
    if (risen !== rise) this.velocity[1] = 0;

    this.againstWall = false;
    for (const axis of [0, 2]) {
      const wanted = this.velocity[axis] * physicsSeconds;
      let way = this.wayAlong(obstacles, axis, wanted, 0);
      if (way[axis] !== wanted && mayStepUp) {
        const higher = this.wayAlong(obstacles, axis, wanted, movement.stepHeight);
        if (Math.abs(higher[axis] - way[axis]) > 1e-6) way = higher;
      }
      const drop = () => freeDistance(obstacles, moved(this.box, way), 1, -movement.stepHeight);
      if (sneaking && this.onGround && drop() === -movement.stepHeight) way = [0, 0, 0];

      this.position = add(this.position, way);
      this.steppedUp += way[1];
      if (way[axis] === wanted) continue;
      this.velocity[axis] = 0;
      this.againstWall = true;
    }
  }

  /** Where the body gets to by going up so far, along the axis, and down again. */
  private wayAlong(obstacles: Box[], axis: number, wanted: number, lift: number): Vec3 {
    const way: Vec3 = [0, freeDistance(obstacles, this.box, 1, lift), 0];
    way[axis] = freeDistance(obstacles, moved(this.box, way), axis, wanted);
    way[1] += freeDistance(obstacles, moved(this.box, way), 1, -way[1]);
    return way;
  }
}
