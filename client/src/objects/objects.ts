import * as THREE from "three";
import type { Sounds } from "../media/sounds";
import type { ObjectLook, ServerMessages } from "../protocol";
import type { Viewpoint } from "../render/stage";
import type { Vec3 } from "../world/geometry";
import type { World } from "../world/world";
import type { Figures } from "./figures";
import { NameTag } from "./name_tag";
import { WorldObject } from "./world_object";

/** Equal for looks that the same figure can show. */
const shapeOf = ({ visual, mesh, textures, size, visible }: ObjectLook) =>
  JSON.stringify([visual, mesh, textures, size, visible]);

/** The players and entities in view. */
export class Objects {
  readonly group = new THREE.Group();
  private readonly byId = new Map<number, WorldObject>();

  constructor(
    private readonly ownId: number,
    private readonly world: World,
    private readonly figures: Figures,
    private readonly sounds: Sounds,
  ) {}

  get(id: number | undefined): WorldObject | undefined {
    return id === undefined ? undefined : this.byId.get(id);
  }

  get own(): WorldObject | undefined {
    return this.get(this.ownId);
  }

  /** All but the player's own and what is attached to that. */
  get others(): WorldObject[] {
    return [...this.byId.values()].filter((object) => !this.isOwn(object.look));
  }

  receive({ looks, places, gone }: ServerMessages["objects"]): void {
    for (const id of gone) {
      this.get(id)?.figure?.discard();
      this.get(id)?.nameTag?.discard();
      this.byId.delete(id);
    }
    for (const look of looks) this.setLook(look);
    for (const [id, x, y, z, yaw] of places) this.get(id)?.moveTo([x, y, z], yaw);
  }

  advance(seconds: number): void {
    for (const object of this.byId.values()) object.advance(seconds);
    const placed = new Set<WorldObject>();
    const place = (object: WorldObject) => {
      const { attachment } = object.look;
      const parent = this.get(attachment?.parent);
      if (!attachment || !parent || placed.has(object)) return;
      placed.add(object);
      place(parent);
      object.follow(parent, attachment.offset);
    };
    this.byId.forEach(place);
  }

  pose(viewpoint: Viewpoint): void {
    for (const object of this.byId.values()) {
      if (object.figure) object.figure.visible = !this.isOwn(object.look);
      if (object.figure?.visible) object.pose(viewpoint);
    }
    for (const object of this.byId.values()) {
      if (!object.nameTag) continue;
      const carried = [...this.byId.values()].filter(
        ({ look }) => look.attachment?.parent === object.look.id,
      );
      object.nameTag.visible = object.poseNameTag(viewpoint, carried);
    }
  }

  /** The names that are drawn over other players' heads, and where the middle of each one's foot is. */
  nameTags(): { name: string; foot: Vec3; height: number }[] {
    return [...this.byId.values()].flatMap(({ nameTag }) =>
      nameTag?.visible
        ? [{ name: nameTag.text, foot: nameTag.position.toArray(), height: nameTag.scale.y }]
        : [],
    );
  }

  private isOwn({ id, attachment }: ObjectLook): boolean {
    return id === this.ownId || attachment?.parent === this.ownId;
  }

  private setLook(look: ObjectLook): void {
    const known = this.get(look.id);
    const object = known ?? new WorldObject(look, this.world, this.sounds);
    if (!known || shapeOf(known.look) !== shapeOf(look)) {
      object.figure?.discard();
      object.figure = look.visible ? this.figures.object(look) : undefined;
      if (object.figure) this.group.add(object.figure);
    }
    const name = this.isOwn(look) ? undefined : look.player;
    if (object.nameTag?.text !== name) {
      object.nameTag?.discard();
      object.nameTag = name ? new NameTag(name) : undefined;
      if (object.nameTag) this.group.add(object.nameTag);
    }
    object.setLook(look);
    this.byId.set(look.id, object);
  }
}
