// Everything that passes between the page and the server, over one WebSocket at `socketPath`.
//
// The page sends one JSON message per text frame, `join` first. After each of its steps the server sends at
// most one binary frame of blocks and then one text frame, a JSON list of messages. It sends only what
// changed. All positions are in the game's axes: y is up, and looking along +z, +x is to the right.

export const socketPath = "socket";
/** A file's address is this and its name. */
export const mediaPath = "media/";

export type Vec2 = [x: number, y: number];
/** A point, a direction, a cell or a block. A point lies in the cell floor(v + 0.5). */
export type Vec3 = [x: number, y: number, z: number];
export type Box = [x1: number, y1: number, z1: number, x2: number, y2: number, z2: number];

// Movement and timing

/** What the page's physics keeps to and server/movement_check.cpp relies on. Nodes and seconds. */
export const movement = {
  /** Also the limit in the air, and on a diagonal. */
  walkSpeed: 4.3,
  sneakSpeed: 1.3,
  /** A jump rises 1.28 nodes: it clears one node and never one and a half. */
  jumpSpeed: 8,
  gravity: 25,
  maxFallSpeed: 50,
  /** Up or down, while the body is in a climbable node. */
  climbSpeed: 3,
  /** In a liquid every speed is divided by its viscosity, where that is above 1. */
  swimSpeed: 3,
  sinkSpeed: 1,
  stepHeight: 0.6,
  eyeHeight: 1.625,
  /** Around the feet. Blocks that have not arrived stop it like solid ones. */
  body: [-0.3, 0, -0.3, 0.3, 1.75, 0.3] as Box,
} as const;

/** The server's step: objects move this often, and a `move` is due this often while anything in it changes. */
export const stepSeconds = 0.05;
export const daySeconds = 1200;
export const hotbarSlots = 8;
export const maxHealth = 20;
export const maxBreath = 11;
export const maxWear = 65535;
/** From the eyes to the target's box, where neither the wielded item nor the hand has a range. */
export const defaultRange = 4;

// Items. The fields are explained in engine/items/definition.h.

export const handName = ":";
export const airId = 0;
export const ignoreId = 1;

export interface Stack {
  name: string;
  count: number;
  wear: number;
}

/** The file is the name with ".wav"; the empty name is silent. */
export interface Sound {
  name: string;
  gain: number;
}

export interface ToolCapabilities {
  full_punch_interval: number;
  /**
   * By dig group. A tool digs a node in the least `seconds[rating]` over the groups whose `max_level` reaches
   * the node's group `level`; if it has none, the hand is tried. Anything digs `dig_immediate` 3 at once and
   * `dig_immediate` 2 in half a second.
   */
  digs: Record<string, { seconds: Record<string, number>; uses: number; max_level: number }>;
  damage: Record<string, number>;
}

export type Form =
  | "cube"
  | "invisible"
  | "plant"
  | "leaves"
  | "glass"
  | "fence"
  | "rail"
  | "flat"
  | "torch"
  | "liquid_source"
  | "flowing_liquid"
  | "boxes"
  | "levelled";

/** An image expression (engine/ui/image.h); with `seconds` above 0, a vertical strip of square frames. */
export interface Tile {
  image: string;
  seconds: number;
}

export interface ItemDefinition {
  name: string;
  type: "node" | "craft" | "tool" | "hand";
  /** What cells hold, for a node. An id without a definition is an unknown, solid node. */
  id: number;
  description: string;
  image: string;
  held_image: string;
  held_scale: Vec3;
  groups: Record<string, number>;
  stack_max: number;
  range?: number;
  points_at_liquids: boolean;
  tool?: ToolCapabilities;

  form: Form;
  tiles: Tile[];
  scale: number;
  waving: boolean;
  opacity: number;
  tint: { alpha: number; red: number; green: number; blue: number };
  boxes: Box[];
  selection?: Box[];
  mounted_selection: { ceiling: Box; floor: Box; wall: Box };
  orientation: "none" | "facing" | "rotated" | "wall_mounted";
  level: number;

  light_passes: boolean;
  sunlight_passes: boolean;
  light: number;
  walkable: boolean;
  climbable: boolean;
  pointable: boolean;
  diggable: boolean;
  replaceable: boolean;
  liquid: { kind: "none" | "source" | "flowing"; source: string; flowing: string; viscosity: number };
  /** The server plays `dug` and `place`; `footstep` and `dig` are the page's to play. */
  sounds: { footstep?: Sound; dig?: Sound; dug?: Sound; place?: Sound };

  /** The left button uses it, in place of digging and punching. */
  usable: boolean;
  right_clickable: boolean;
  /** A node that is placed the ordinary way, so that the page may show it before the server answers. */
  places_itself: boolean;
}

// Blocks

export const blockEdge = 16;
export const blockVolume = blockEdge ** 3;

/** A cell's place in its block's arrays: x runs fastest, then z, then y. */
export function indexInBlock(x: number, y: number, z: number): number {
  return ((y & 15) << 8) | ((z & 15) << 4) | (x & 15);
}

/** What a player can tell of a node's metadata by pointing at it. A right-click opens its screen. */
export type Hover = [indexInBlock: number, text: string, hasScreen: boolean];

export interface BlockData {
  /** Counted in blocks: block (0, 0, 0) holds the cells from 0 to 15. */
  pos: Vec3;
  /** Absent when only the light changed. When present, the block's last `hover` is void too. */
  cells?: { kinds: Uint16Array; param2: Uint8Array };
  /** Sunlight at noon in the high four bits, light from nodes in the low four. */
  light: Uint8Array;
}

/**
 * A binary frame is a row of blocks, little-endian. Each is its x, y and z (i16), whether it has cells (u8),
 * then runs of cells (length u16, kind u16, param2 u8) and runs of light (length u16, light u8), each until
 * the block is full.
 */
export function decodeBlocks(frame: ArrayBuffer): BlockData[] {
  const bytes = new DataView(frame);
  let offset = 0;
  const u8 = () => bytes.getUint8(offset++);
  const u16 = () => u8() | (u8() << 8);
  const i16 = () => (u16() << 16) >> 16;
  const readRuns = (fill: (start: number, end: number) => void) => {
    for (let start = 0, end = 0; start < blockVolume; start = end) fill(start, (end += u16()));
  };

  const blocks: BlockData[] = [];
  while (offset < bytes.byteLength) {
    const block: BlockData = { pos: [i16(), i16(), i16()], light: new Uint8Array(blockVolume) };
    if (u8()) {
      const cells = { kinds: new Uint16Array(blockVolume), param2: new Uint8Array(blockVolume) };
      readRuns((start, end) => {
        cells.kinds.fill(u16(), start, end);
        cells.param2.fill(u8(), start, end);
      });
      block.cells = cells;
    }
    readRuns((start, end) => block.light.fill(u8(), start, end));
    blocks.push(block);
  }
  return blocks;
}

// Objects. The fields are explained in engine/objects/object.h.

/** The position of a player is at the feet; the model and what is attached are drawn from one node above. */
export type ObjectPlace = [id: number, x: number, y: number, z: number, yaw: number];

export interface ObjectLook {
  id: number;
  /** The name, for a player. */
  player?: string;
  visual: "sprite" | "upright_sprite" | "cube" | "mesh" | "item";
  /** The model "name.x" is the file name.glb. */
  mesh: string;
  textures: string[];
  size: Vec2;
  visible: boolean;
  footsteps: boolean;
  spins: boolean;
  /** What players point at, relative to the position. */
  box: Box;
  animation: { first: number; last: number; frames_per_second: number };
  /**
   * Drawn at the parent, turned with it, the offset in tenths of a node. A player who is attached rides: their
   * page follows the parent and runs no physics, until the attachment ends and a `place` sets them down.
   */
  attachment?: { parent: number; offset: Vec3 };
}

// The HUD and screens. The fields are explained in engine/ui/hud.h and engine/ui/screen.h.

export interface HudElement {
  type: "status_bar" | "text";
  anchor: Vec2;
  offset: Vec2;
  image: string;
  value: number;
  icon_size: Vec2;
  text: string;
  colour: number;
}

export interface BuiltInHud {
  health_bar: boolean;
  breath_bar: boolean;
  hotbar_image: string;
  hotbar_selected_image: string;
}

export type Rect = [x: number, y: number, width: number, height: number];

export interface InventoryRef {
  kind: "viewer" | "this_node" | "node" | "detached";
  pos?: Vec3;
  name?: string;
}

export type ScreenElement =
  | {
      type: "slots";
      at: Vec2;
      inventory: InventoryRef;
      list: string;
      columns: number;
      rows: number;
      start: number;
    }
  | { type: "label"; at: Vec2; text: string }
  | { type: "image"; at: Rect; image: string }
  | { type: "button"; at: Rect; name: string; label: string; exit: boolean }
  | { type: "image_button"; at: Rect; name: string; image: string; pressed_image: string }
  | { type: "item_button"; at: Rect; name: string; item: string }
  | { type: "text_field"; at: Rect; name: string; label: string; text: string }
  | { type: "text_area"; at: Rect; name: string; label: string; text: string }
  | { type: "checkbox"; at: Vec2; name: string; label: string; checked: boolean }
  | { type: "drop_down"; at: Rect; name: string; entries: string[]; selected: number }
  | { type: "text_list"; at: Rect; name: string; rows: string[]; selected: number };

export interface Screen {
  size: Vec2;
  elements: ScreenElement[];
}

/** Stands for the inventory screen wherever a screen's serial is asked for. */
export const inventorySerial = 0;

/** Slots count from 0. */
export interface SlotRef {
  inventory: InventoryRef;
  list: string;
  slot: number;
}

// From the server

/** Each particle draws its values evenly from these. */
export type Range<T> = [min: T, max: T];

/** By the `type` that each message carries. */
export interface ServerMessages {
  /** The answer to a good `join`. */
  welcome: {
    name: string;
    /** The player's own object, which `objects` describes like any other. */
    id: number;
    /** Blocks are sent within this many blocks of the player's, and about half as far up and down. */
    view_range: number;
    /** Without damage there is no health or breath to show. */
    damage: boolean;
    items: ItemDefinition[];
    /** Old item names, and those that they stand for. */
    aliases: Record<string, string>;
    /** The names of all media files. */
    media: string[];
  };
  /** The last message of a connection that the server ends, or refuses. */
  goodbye: { reason: string };

  /** From a binary frame, nearest first. */
  blocks: { blocks: BlockData[] };
  /** Blocks that are out of view, with their hover texts. */
  forget: { blocks: Vec3[] };
  /** Changed cells. Every `dig`, and every `right` at a node, is answered with the cells as they really are. */
  cells: { cells: [x: number, y: number, z: number, kind: number, param2: number][] };
  /** All nodes of one block that have a hover text or a screen, in place of those before. */
  hover: { block: Vec3; nodes: Hover[] };

  /** An object that comes into view is in both `looks` and `places`. */
  objects: { looks: ObjectLook[]; places: ObjectPlace[]; gone: number[] };

  /**
   * Puts the player somewhere, at rest: on joining (then with `look`), when the game moves them, when a
   * move is refused, and when they have hung in the air for seconds. Moves count again once they carry this
   * `placement`.
   */
  place: { position: Vec3; placement: number; look?: Vec3 };
  /** The player is dead while `hp` is 0. */
  vitals: { hp: number; breath: number };
  /** The player's list `main`; the hotbar is its first slots. */
  carried: { stacks: (Stack | null)[] };
  /** The elements come in drawing order. */
  hud: { elements: HudElement[]; built_in: BuiltInHud };

  /** What the inventory key opens. */
  inventory_screen: { screen: Screen };
  /** Opens a screen, or renews the one of that serial. */
  screen: { serial: number; screen: Screen };
  screen_closed: { serial: number };
  /**
   * What the grids of a screen show, by each grid's index among the elements, from its slot `start` on. Slots
   * that the list does not have are left out. It follows each `screen` and `inventory_screen` in full.
   */
  slots: { serial: number; grids: Record<string, (Stack | null)[]> };

  chat: { text: string };
  /** Without a position it comes from no direction. With `object`, it follows that while it is in view. */
  sound: Sound & { position?: Vec3; object?: number; hear_distance: number };
  /** `amount` particles appear over `seconds`. Their size is in tenths of a node. */
  particles: {
    amount: number;
    seconds: number;
    position: Range<Vec3>;
    velocity: Range<Vec3>;
    acceleration: Range<Vec3>;
    lifetime: Range<number>;
    size: Range<number>;
    texture: string;
  };
  /** Every second. 0 is midnight and 0.5 noon; `daylight` is the light under open sky, from 2 to 15. */
  time: { time_of_day: number; daylight: number };
}

// From the page

/** In bytes. The server ignores a message with a longer text. */
export const maxChatLength = 1000;
export const maxFieldLength = 16000;

export type Key = "forward" | "backward" | "left" | "right" | "jump" | "sneak" | "dig";

/** A node (the pointed cell, and the cell in front of the pointed face), an object, or nothing. */
export type Pointed = { under: Vec3; above: Vec3 } | { object: number } | null;

/** By the `type` that each message carries. More than 200 a second, for long, end the connection. */
export interface ClientMessages {
  /** `token` comes from the link that makes a world's first administrator. */
  join: { name: string; password: string; token?: string };

  /**
   * `placement` is that of the last `place`, and `keys` are those held down. One is also due just before an
   * action, which is judged from here. A rider's position is ignored.
   */
  move: { placement: number; position: Vec3; velocity: Vec3; look: Vec3; keys: Key[] };
  /** The wielded slot of the hotbar, which is 0 on joining. */
  select: { slot: number };

  /** Uses the wielded item, or else punches. A punch at a node also starts digging it. */
  left: { pointed: Pointed };
  /** Finishes the dig that the last `left` started, once its time is up. */
  dig: { pos: Vec3 };
  right: { pointed: Pointed };
  /** Throws so many of the wielded stack, or all of it. */
  drop: { count?: number };
  respawn: Record<string, never>;
  /** A message, or a command behind "/". */
  chat: { text: string };

  /** These three are ignored unless `serial` is the open screen's. */
  submit: { serial: number; fields: Record<string, string>; exit: boolean };
  close: { serial: number };
  transfer: { serial: number; from: SlotRef; to: SlotRef; count?: number };
}
