import type { Connection } from "../connection";
import { Footsteps, type Sounds } from "../media/sounds";
import type { Objects } from "../objects/objects";
import { hotbarSlots, movement, stepSeconds, type Key, type Stack } from "../protocol";
import type { Viewpoint } from "../render/stage";
import { clamp, easing, lookDirection, mix, raised, type Vec3 } from "../world/geometry";
import type { World } from "../world/world";
import { Body, physicsSeconds } from "./body";

const steepestPitch = Math.PI / 2 - 0.001;
const stepsPerReport = Math.round(stepSeconds / physicsSeconds);
/** How far the eyes sink. Those of the dead stay above their cell, where a package may put a node. */
const crouch = { sneaking: 0.12, dead: 0.4 };

/** The player at this keyboard: where they are, where they look and what they hold. */
export class Player {
  readonly body: Body;
  yaw = 0;
  pitch = 0;
  slot = 0;
  dead = false;

  private carried: (Stack | null)[] = [];
  /** Nothing moves until the server has first placed the player. */
  private placement?: number;
  private keys: ReadonlySet<Key> = new Set();
  private steps = 0;
  private unspentSeconds = 0;
  private previousPosition: Vec3 = [0, 0, 0];
  /** The eyes follow the body onto a ledge softly. */
  private eyesBehind = 0;
  private lastReport = "";
  private readonly footsteps: Footsteps;

  constructor(
    private readonly connection: Connection,
    world: World,
    private readonly objects: Objects,
    sounds: Sounds,
  ) {
    this.body = new Body(world);
    this.footsteps = new Footsteps(world, sounds);
    connection.on("carried", ({ stacks }) => (this.carried = stacks));
    connection.on("vitals", ({ hp }) => (this.dead = hp === 0));
    connection.on("place", ({ position, placement, look }) => {
      this.body.place((this.previousPosition = position));
      this.placement = placement;
      if (look) this.lookAlong(look);
    });
  }

  get placed(): boolean {
    return this.placement !== undefined;
  }

  get wielded(): Stack | undefined {
    return this.carried[this.slot] ?? undefined;
  }

  get look(): Vec3 {
    return lookDirection(this.yaw, this.pitch);
  }

  get viewpoint(): Viewpoint {
    const feet = mix(this.previousPosition, this.body.position, this.unspentSeconds / physicsSeconds);
    return { eyes: raised(feet, movement.eyeHeight - this.eyesBehind), yaw: this.yaw, pitch: this.pitch };
  }

  /** The id of what the player rides. */
  get mount(): number | undefined {
    return this.objects.own?.look.attachment?.parent;
  }

  lookAlong([x, y, z]: Vec3): void {
    this.turn(Math.atan2(-x, z) - this.yaw, Math.atan2(y, Math.hypot(x, z)) - this.pitch);
  }

  turn(yaw: number, pitch: number): void {
    this.yaw += yaw;
    this.pitch = clamp(this.pitch + pitch, -steepestPitch, steepestPitch);
  }

  select(slot: number): void {
    this.slot = (slot + hotbarSlots) % hotbarSlots;
    this.connection.send("select", { slot: this.slot });
  }

  advance(seconds: number, keys: ReadonlySet<Key>): void {
    if (!this.placed) return;
    this.keys = this.dead ? new Set() : keys;
    for (this.unspentSeconds += seconds; this.unspentSeconds >= physicsSeconds;) {
      this.unspentSeconds -= physicsSeconds;
      if (this.mount === undefined) this.walk();
      if (++this.steps % stepsPerReport === 0) this.report();
    }
    if (this.mount !== undefined) this.body.place((this.previousPosition = this.objects.own!.position));

    const lowered = this.dead ? crouch.dead : this.keys.has("sneak") ? crouch.sneaking : 0;
    this.eyesBehind += (lowered - this.eyesBehind) * easing(14, seconds);
  }

  /** Tells the server of the player's motion, look and keys, if any of them changed. */
  report(): void {
    if (this.placement === undefined) return;
    const { position, velocity } = this.body;
    const move = { placement: this.placement, position, velocity, look: this.look, keys: [...this.keys] };
    const text = JSON.stringify(move);
    if (text !== this.lastReport) this.connection.send("move", move);
    this.lastReport = text;
  }

  private walk(): void {
    const { body } = this;
    const from = body.position;
    body.step(this.keys, this.yaw);
    this.previousPosition = raised(from, body.steppedUp);
    this.eyesBehind += body.steppedUp;
    if (body.onGround && !this.keys.has("sneak")) this.footsteps.follow(body.position);
  }
}
