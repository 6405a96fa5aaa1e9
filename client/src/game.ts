import type { Connection } from "./connection";
import { Hud } from "./hud/hud";
import type { Media } from "./media/media";
import { Sounds } from "./media/sounds";
import { isAboveSurface } from "./meshing/liquids";
import { Figures } from "./objects/figures";
import { Objects } from "./objects/objects";
import { Particles } from "./objects/particles";
import { Controls } from "./player/controls";
import { Hands, pointedCell } from "./player/hands";
import { Player } from "./player/player";
import { WieldedItem } from "./player/wielded_item";
import { blockEdge, handName, stepSeconds } from "./protocol";
import { Atmosphere, type Surroundings } from "./render/atmosphere";
import { Highlight } from "./render/highlight";
import { createSky } from "./render/sky";
import { Stage } from "./render/stage";
import { Terrain } from "./render/terrain";
import type { Pictures, Ui } from "./ui/interface";
import { add, cellOf, cellsBetween, lowCorner, scaled, type Vec3 } from "./world/geometry";
import type { Kinds } from "./world/kinds";
import { blockOf, World } from "./world/world";

/** After a longer stall, as in a hidden tab, the time beyond this is not made up for. */
const longestStall = 1;

/** Tells the seconds since it was last asked. */
function stopwatch(): () => number {
  let last = performance.now();
  return () => {
    const before = last;
    last = performance.now();
    return Math.min((last - before) / 1000, longestStall);
  };
}

/** The world as one player sees and works it. */
export class Game {
  readonly world: World;
  readonly stage: Stage;
  readonly terrain: Terrain;
  readonly objects: Objects;
  readonly player: Player;
  readonly hands: Hands;
  /** Whether the blocks around the player have been drawn for the first time. */
  loaded = false;

  private readonly atmosphere: Atmosphere;
  private readonly sounds: Sounds;
  private readonly particles: Particles;
  private readonly wieldedItem: WieldedItem;
  private readonly highlight = new Highlight();
  private readonly hud: Hud;
  private readonly controls: Controls;
  private readonly sinceAdvance = stopwatch();
  private readonly sinceFrame = stopwatch();

  constructor(
    private readonly connection: Connection,
    private readonly ui: Ui,
    kinds: Kinds,
    media: Media,
    pictures: Pictures,
  ) {
    const root = document.getElementById("game")!;
    const viewDistance = Math.max(1, connection.welcome.view_range - 0.5) * blockEdge;
    const world = (this.world = new World(kinds));
    this.stage = new Stage(root, viewDistance);
    this.atmosphere = new Atmosphere(viewDistance);
    this.terrain = new Terrain(world, media, this.atmosphere);
    this.sounds = new Sounds(media);

    const figures = new Figures(media, kinds, this.atmosphere);
    this.objects = new Objects(connection.welcome.id, world, figures, this.sounds);
    this.particles = new Particles(world, figures);
    this.wieldedItem = new WieldedItem(figures, kinds);
    const sky = createSky(this.atmosphere);
    this.stage.world.add(this.terrain, this.objects.group, this.particles.group, this.highlight, sky);
    this.stage.foreground.add(this.wieldedItem.group);

    const player = (this.player = new Player(connection, world, this.objects, this.sounds));
    this.hands = new Hands(connection, world, this.objects, player, this.sounds);
    this.hands.onSwing = () => this.wieldedItem.swing();
    this.hud = new Hud(root, connection, pictures);
    this.controls = new Controls(this.stage.canvas, ui, {
      catchUp: () => this.advance(),
      turn: (yaw, pitch) => player.turn(yaw, pitch),
      select: (slot) => player.select(slot),
      scroll: (slots) => player.select(player.slot + slots),
      drop: () => this.hands.drop(this.controls.keys.has("sneak") ? 1 : undefined),
    });
    this.subscribe();
  }

  /** Play goes on between frames too, so that a slow display does not slow the player or their messages. */
  run(onProgress: (fraction: number) => void): void {
    const timer = setInterval(() => this.advance(), 1000 * stepSeconds);
    const frame = () => {
      request = requestAnimationFrame(frame);
      this.advance();
      this.draw(this.sinceFrame());
      if (this.loaded) return;
      const progress = this.loadingProgress();
      this.loaded = progress === 1;
      onProgress(progress);
    };
    let request = requestAnimationFrame(frame);
    this.connection.on("goodbye", () => {
      clearInterval(timer);
      cancelAnimationFrame(request);
    });
  }

  private subscribe(): void {
    const { connection, world, objects } = this;
    connection.on("blocks", ({ blocks }) => blocks.forEach((block) => world.receive(block)));
    connection.on("forget", ({ blocks }) => blocks.forEach((pos) => world.forget(pos)));
    connection.on("cells", ({ cells }) => {
      for (const [x, y, z, kind, param2] of cells) world.setNode([x, y, z], kind, param2);
    });
    connection.on("hover", ({ block, nodes }) => world.setHovers(block, nodes));
    connection.on("objects", (changes) => objects.receive(changes));
    connection.on("particles", (spawner) => this.particles.spawn(spawner));
    connection.on("time", ({ time_of_day, daylight }) => this.atmosphere.setTime(time_of_day, daylight));
    connection.on("sound", (sound) => {
      const { position, object } = sound;
      const source = position && (() => objects.get(object)?.position ?? position);
      void this.sounds.play(sound, source, sound.hear_distance);
    });
  }

  private advance(): void {
    const seconds = this.sinceAdvance();
    const { keys, rightHeld } = this.controls;
    this.objects.advance(seconds);
    this.particles.advance(seconds);
    this.player.advance(seconds, keys);
    this.hands.advance(seconds, keys.has("dig"), rightHeld, keys.has("sneak"));
  }

  private draw(seconds: number): void {
    const { player, stage } = this;
    const { viewpoint, body } = player;
    const light = this.world.lightAt(viewpoint.eyes);
    const tint = this.tintAt(viewpoint.eyes);
    this.terrain.update(seconds, viewpoint.eyes);
    if (!this.loaded) return;

    this.atmosphere.update(seconds, { sun: light[0], tint });
    this.objects.pose(viewpoint);
    this.particles.pose(viewpoint);
    this.sounds.listenFrom(viewpoint.eyes, viewpoint.yaw);
    this.highlightTarget();

    const walkingSpeed = body.onGround ? Math.hypot(body.velocity[0], body.velocity[2]) : 0;
    this.wieldedItem.hold(player.wielded?.name ?? handName);
    this.wieldedItem.pose(seconds, walkingSpeed, light, stage.world.camera.aspect);
    stage.foreground.visible = !player.dead;
    stage.draw(viewpoint);

    const cell = pointedCell(this.hands.target?.pointed);
    this.hud.update({
      slot: player.slot,
      hoverText: (cell && this.world.hover(cell)?.text) ?? "",
      tint,
      awaitsClick: !this.controls.hasPointer && !this.ui.holdsInput,
    });
  }

  private highlightTarget(): void {
    const { target, digProgress } = this.hands;
    const cell = pointedCell(target?.pointed);
    const kind = cell && this.world.node(cell).kind;
    const centre = cell ?? (target ? lowCorner(target.boxes[0]) : [0, 0, 0]);
    this.highlight.show(target?.boxes ?? [], centre, kind?.form === "leaves" ? kind.scale : 1, digProgress);
  }

  private tintAt(eyes: Vec3): Surroundings["tint"] {
    const { tint } = this.world.kindAt(eyes);
    if (tint.alpha === 0 || isAboveSurface(this.world, eyes)) return undefined;
    return { colour: scaled([tint.red, tint.green, tint.blue], 1 / 255), strength: tint.alpha / 255 };
  }

  private loadingProgress(): number {
    if (!this.player.placed) return 0;
    const middle = blockOf(cellOf(this.player.body.position));
    const near = [...cellsBetween(add(middle, [-1, -1, -1]), add(middle, [1, 1, 1]))];
    return near.filter((block) => this.terrain.hasMeshed(block)).length / near.length;
  }
}
