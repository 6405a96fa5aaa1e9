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
    objects: () => objects.others.map(({ look, position, yaw }) => ({ ...look, position, yaw })),
    lookAt: (point: Vec3) => player.lookAlong(subtract(point, player.viewpoint.eyes)),
  };
}

declare global {
  interface Window {
    ostwyn: ReturnType<typeof inspect>;
  }
}
