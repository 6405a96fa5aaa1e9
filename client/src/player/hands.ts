import type { Connection } from "../connection";
import type { Sounds } from "../media/sounds";
import type { Objects } from "../objects/objects";
import { airId, handName, type ItemDefinition, type Pointed } from "../protocol";
import { fullCell, moved, same, type Vec3 } from "../world/geometry";
import type { World } from "../world/world";
import { overlaps } from "./collision";
import type { Player } from "./player";
import { findTarget, type Candidate, type Target } from "./pointing";

/** In seconds, while a button stays down. */
const pauses = { afterDig: 0.15, betweenPunches: 0.5, betweenPlacings: 0.25, betweenKnocks: 0.3 };

interface Dig {
  cell: Vec3;
  node: ItemDefinition;
  tool: ItemDefinition | undefined;
  seconds: number;
  elapsed: number;
  untilKnock: number;
}

export const pointedCell = (pointed: Pointed | undefined) =>
  pointed && "under" in pointed ? pointed.under : undefined;

/** What the two mouse buttons do to what the player points at. */
export class Hands {
  target?: Target;
  /** Told of every stroke. */
  onSwing: () => void = () => {};

  private dig?: Dig;
  private readonly left = { held: false, pause: 0 };
  private readonly right = { held: false, pause: 0 };

  constructor(
    private readonly connection: Connection,
    private readonly world: World,
    private readonly objects: Objects,
    private readonly player: Player,
    private readonly sounds: Sounds,
  ) {}

  get item(): ItemDefinition | undefined {
    return this.world.kinds.named(this.player.wielded?.name ?? handName);
  }

  /** From 0 to 1. */
  get digProgress(): number {
    return this.dig ? this.dig.elapsed / this.dig.seconds : 0;
  }

  advance(seconds: number, leftHeld: boolean, rightHeld: boolean, sneaking: boolean): void {
    const { left, right } = this;
    this.target = this.player.dead ? undefined : this.aim();
    left.pause -= seconds;
    right.pause -= seconds;

    if (!leftHeld || !this.stillDigging()) this.dig = undefined;
    if (this.dig) this.keepDigging(this.dig, seconds);
    else if (leftHeld && (!left.held || (left.pause <= 0 && this.target && !this.item?.usable)))
      this.strike();
    if (rightHeld && (!right.held || right.pause <= 0)) this.place(sneaking);
    [left.held, right.held] = [leftHeld, rightHeld];
  }

  drop(count: number | undefined): void {
    if (!this.player.wielded) return;
    this.beginStroke();
    this.connection.send("drop", { count });
  }

  private aim(): Target | undefined {
    const { player, item, world } = this;
    const candidates = this.objects.others
      .filter(({ look: { visible, box } }) => visible && box[3] > box[0])
      .map(({ look, position }): Candidate => ({ id: look.id, box: moved(look.box, position) }));
    const ray = { from: player.viewpoint.eyes, direction: player.look, range: world.kinds.range(item) };
    return findTarget(world, candidates, ray, item?.points_at_liquids ?? false);
  }

  /** The server judges an action from where it last heard that the player was. */
  private beginStroke(): Pointed {
    this.player.report();
    this.onSwing();
    return this.target?.pointed ?? null;
  }

  private strike(): void {
    const pointed = this.beginStroke();
    this.connection.send("left", { pointed });
    const cell = pointedCell(pointed);
    this.left.pause = cell ? pauses.afterDig : pauses.betweenPunches;
    if (!cell || this.item?.usable) return;

    const node = this.world.node(cell).kind;
    const seconds = this.world.kinds.digSeconds(this.item, node);
    this.dig = { cell, node, tool: this.item, seconds, elapsed: 0, untilKnock: 0 };
    this.keepDigging(this.dig, 0);
  }

  private stillDigging(): boolean {
    const { dig } = this;
    const cell = pointedCell(this.target?.pointed);
    return (
      !!dig &&
      !!cell &&
      same(cell, dig.cell) &&
      dig.node === this.world.node(cell).kind &&
      dig.tool === this.item
    );
  }

  private keepDigging(dig: Dig, seconds: number): void {
    dig.elapsed += seconds;
    dig.untilKnock -= seconds;
    if (dig.elapsed >= dig.seconds) {
      this.beginStroke();
      this.connection.send("dig", { pos: dig.cell });
      this.world.predict(dig.cell, airId);
      this.dig = undefined;
      this.left.pause = dig.seconds > 0 ? pauses.afterDig : 2 * pauses.afterDig;
    } else if (dig.untilKnock <= 0) {
      dig.untilKnock = pauses.betweenKnocks;
      this.onSwing();
      void this.sounds.play(dig.node.sounds.dig ?? dig.node.sounds.footstep, () => dig.cell);
    }
  }

  /** Only placing repeats while the button is held: a door would flap, and a rider be thrown off again. */
  private place(sneaking: boolean): void {
    const { item, world } = this;
    const cell = this.cellToBuildIn(sneaking);
    if (this.right.held && !cell) return;
    const built = cell && item?.places_itself ? { cell, item } : undefined;
    // Nobody means to wall themself in.
    if (built?.item.walkable && overlaps(moved(fullCell, built.cell), this.player.body.box)) return;

    this.connection.send("right", { pointed: this.beginStroke() });
    this.right.pause = cell ? pauses.betweenPlacings : Infinity;
    // A plain block shows at once, so that a player can jump and land on it.
    if (built?.item.form === "cube" && built.item.orientation === "none")
      world.predict(built.cell, built.item.id);
  }

  /** None when the pointed node takes the click. */
  private cellToBuildIn(sneaking: boolean): Vec3 | undefined {
    const { world } = this;
    const pointed = this.target?.pointed;
    if (!pointed || !("under" in pointed)) return undefined;
    const { under, above } = pointed;
    if (!sneaking && (world.node(under).kind.right_clickable || world.hover(under)?.hasScreen))
      return undefined;
    return [under, above].find((cell) => world.node(cell).kind.replaceable);
  }
}
