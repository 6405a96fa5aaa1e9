import { cellOf, fullCell, raised, Side, type Vec3 } from "../world/geometry";
import { isLiquid } from "../world/kinds";
import type { World } from "../world/world";
import type { Cells } from "./cells";
import { sideStrides, stride } from "./neighbourhood";
import type { Face } from "./node_look";
import { boxFace, reshaped, turnedQuad, uvOnSide } from "./quads";

/** How high a source stands in its cell when it has none of its liquid above it. */
const sourceHeight = 0.875;
const fullLevel = 8;

/** Whether a point in a liquid's cell lies in the gap above its surface. */
export function isAboveSurface(world: World, point: Vec3): boolean {
  const cell = cellOf(point);
  const { kind, param2 } = world.node(cell);
  if (!isLiquid(kind) || isLiquid(world.node(raised(cell, 1)).kind)) return false;
  const filled = kind.liquid.kind === "source" ? 1 : Math.min(param2 / fullLevel, 1);
  return point[1] > cell[1] - 0.5 + filled * sourceHeight;
}

/** The four cells that meet at a corner agree on its height, so that the surface has no gaps. */
function cornerHeight(cells: Cells, index: number, [x, , z]: Vec3): number {
  const { liquid } = cells.look(index);
  const [alongX, alongZ] = [stride([Math.sign(x), 0, 0]), stride([0, 0, Math.sign(z)])];
  const around = [index, index + alongX, index + alongZ, index + alongX + alongZ];
  const wet = around.filter((at) => cells.look(at).liquid === liquid);

  if (wet.some((at) => cells.look(at + sideStrides[Side.top]).liquid === liquid)) return 1;
  if (wet.some((at) => cells.look(at).kind.form === "liquid_source")) return sourceHeight;
  const open = around.filter((at) => !cells.look(at).kind.walkable);
  const levels = wet.reduce((sum, at) => sum + Math.min(cells.param2(at), fullLevel), 0);
  return Math.max(0.03, (sourceHeight * levels) / fullLevel / Math.max(open.length, wet.length));
}

/** The quarter turns after which the surface's image, which flows towards -z, flows downhill. */
function turnsDownhill(surface: Vec3[]): number {
  const [riseX, riseZ] = [0, 2].map((axis) => surface.reduce((sum, at) => sum + at[1] * at[axis], 0));
  if (Math.abs(riseX) > Math.abs(riseZ)) return riseX > 0 ? 1 : 3;
  return riseZ < 0 ? 2 : 0;
}

/** The faces of a liquid cell that do not border on the same liquid. */
export function liquidFaces(cells: Cells, index: number): Face[] {
  const { liquid } = cells.look(index);
  const lowered = (corner: Vec3): Vec3 =>
    corner[1] < 0 ? corner : [corner[0], cornerHeight(cells, index, corner) - 0.5, corner[2]];

  const faces: Face[] = [];
  for (let side = 0; side < sideStrides.length; side++) {
    const neighbour = cells.look(index + sideStrides[side]);
    // The surface lies below the top of its cell, and so shows under a roof too.
    const hidden = neighbour.hides && (side !== Side.top || !neighbour.shades);
    if (neighbour.liquid === liquid || hidden) continue;

    const full = boxFace(fullCell, side);
    const face = reshaped(full, lowered);
    if (side === Side.top) faces.push(reshaped(turnedQuad(full, turnsDownhill(face.corners)), lowered));
    else faces.push({ ...face, uvs: face.corners.map((corner) => uvOnSide(corner, side)) });
  }
  return faces;
}
