import * as THREE from "three";
import type { Game } from "./game";
import { subtract, type Vec3 } from "./world/geometry";

/**
 * `window.ostwyn`, for browser tests and the console. It reads what the page knows, and can do one thing,
 * which the mouse can too: turn the view.
 */
export function inspect(game: Game) {
  const { world, player, objects } = game;
  return {
    /** Whether the loading page has given way to the world. */
    loaded: () => game.loaded,
    /** Whether every block that has arrived is drawn as it now is. */
    settled: () => game.terrain.settled,
    drawCalls: () => game.stage.drawCalls,
    /** Of the feet. */
    position: () => player.body.position,
    onGround: () => player.body.onGround,
    wielded: () => player.wielded ?? null,
    pointed: () => game.hands.target?.pointed ?? null,
    nodeAt(cell: Vec3) {
      const { kind, param2 } = world.node(cell);
      return { name: kind.name, param2 };
    },
    /** With the heights of the lowest and the highest point of what is drawn, if anything is. */
    objects: () =>
      objects.others.map(({ look, position, yaw, figure }) => {
        const box = figure?.visible && new THREE.Box3().setFromObject(figure, true);
        const drawn = box && !box.isEmpty() ? [box.min.y, box.max.y] : undefined;
        return { ...look, position, yaw, drawn };
      }),
    nameTags: () => objects.nameTags(),
    lookAt: (point: Vec3) => player.lookAlong(subtract(point, player.viewpoint.eyes)),
  };
}

declare global {
  interface Window {
    ostwyn: ReturnType<typeof inspect>;
  }
}
