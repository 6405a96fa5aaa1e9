import * as THREE from "three";
import { SteadyWorker, tellFailure } from "../again";
import type { Media } from "../media/media";
import { buildTileArray } from "../media/tile_array";
import type { BlockMesh, Pass } from "../meshing/mesher";
import { neighbourhoodOf } from "../meshing/neighbourhood";
import type { MesherSetup, MeshJob } from "../meshing/worker";
import { airId, blockEdge } from "../protocol";
import { cellOf, distance, scaled, subtract, type Vec3 } from "../world/geometry";
import { blockKey, blockOf, type World } from "../world/world";
import type { Atmosphere } from "./atmosphere";
import { Region, regionOf } from "./region";
import { terrainMaterial } from "./terrain_material";

/** Enough for all the blocks around a changed cell to change in one frame, so that no gap flashes. */
const blocksPerBatch = 32;
/** The share of a frame's time that may go into putting regions together. */
const rebuildShare = 0.25;

/** Keeps a mesh of every block of the world, nearest first. */
export class Terrain extends THREE.Group {
  private readonly worker = new SteadyWorker(new URL("worker.js", import.meta.url), () =>
    tellFailure("The part of the game that draws the world could not be loaded."),
  );
  private readonly materials: Record<Pass, THREE.Material>;
  private readonly regions = new Map<number, Region>();
  private readonly staleRegions = new Set<Region>();
  private readonly staleBlocks = new Map<number, Vec3>();
  private readonly meshedBlocks = new Set<number>();
  /** The blocks that the worker has in hand. */
  private batch: Vec3[] = [];
  private viewerBlock: Vec3 = [0, 0, 0];

  constructor(
    private readonly world: World,
    media: Media,
    atmosphere: Atmosphere,
  ) {
    super();
    const { slots, texture } = buildTileArray(media, world.kinds.all);
    this.materials = {
      solid: terrainMaterial(atmosphere, texture, "solid"),
      blended: terrainMaterial(atmosphere, texture, "blended"),
    };
    this.worker.postMessage({ items: world.kinds.all, slots } satisfies MesherSetup);
    this.worker.onmessage = ({ data: meshes }: MessageEvent<BlockMesh[]>) => {
      this.batch.splice(0).forEach((pos, index) => this.store(pos, meshes[index]));
      this.startBatch();
    };
    world.onChange = (pos) => this.staleBlocks.set(blockKey(pos), pos);
  }

  /** Whether what is drawn is all that has arrived. */
  get settled(): boolean {
    return this.staleBlocks.size + this.batch.length + this.staleRegions.size === 0;
  }

  hasMeshed(block: Vec3): boolean {
    return this.meshedBlocks.has(blockKey(block));
  }

  update(seconds: number, viewer: Vec3): void {
    this.viewerBlock = blockOf(cellOf(viewer));
    if (this.batch.length === 0) this.startBatch();

    const deadline = performance.now() + 1000 * seconds * rebuildShare;
    for (const region of this.nearestFirst(this.staleRegions, (stale) => stale.firstBlock)) {
      const adjacent = distance(region.firstBlock, regionOf(this.viewerBlock)) < 6;
      if (!adjacent && performance.now() > deadline) break;
      this.rebuild(region);
    }
  }

  private nearestFirst<T>(things: Iterable<T>, blockOfThing: (thing: T) => Vec3): T[] {
    return Array.from(things, (thing) => ({ thing, away: distance(blockOfThing(thing), this.viewerBlock) }))
      .sort((a, b) => a.away - b.away)
      .map(({ thing }) => thing);
  }

  private startBatch(): void {
    for (const pos of this.nearestFirst(this.staleBlocks.values(), (stale) => stale)) {
      if (this.batch.length === blocksPerBatch) break;
      this.staleBlocks.delete(blockKey(pos));
      if (this.world.block(pos)?.kinds.some((id) => id !== airId)) this.batch.push(pos);
      else this.store(pos, undefined);
    }
    const jobs = this.batch.map((pos): MeshJob => ({
      neighbourhood: neighbourhoodOf(this.world, pos),
      origin: scaled(subtract(pos, regionOf(pos)), blockEdge),
    }));
    if (jobs.length > 0) this.worker.postMessage(jobs);
  }

  private store(pos: Vec3, mesh: BlockMesh | undefined): void {
    const key = blockKey(pos);
    if (this.world.block(pos)) this.meshedBlocks.add(key);
    else this.meshedBlocks.delete(key);

    const first = regionOf(pos);
    const region = this.regions.get(blockKey(first)) ?? new Region(first, this.materials);
    if (mesh && mesh.solid.length + mesh.blended.length > 0) region.blocks.set(key, mesh);
    else if (!region.blocks.delete(key)) return;
    this.regions.set(blockKey(first), region);
    this.staleRegions.add(region);
  }

  private rebuild(region: Region): void {
    this.staleRegions.delete(region);
    region.rebuild();
    if (region.blocks.size > 0) {
      this.add(region);
    } else {
      this.remove(region);
      this.regions.delete(blockKey(region.firstBlock));
    }
  }
}
