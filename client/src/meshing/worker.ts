// The meshing thread. It is sent one `MesherSetup`, and then answers each list of jobs with a list of meshes.

import type { ItemDefinition, Vec3 } from "../protocol";
import { Kinds } from "../world/kinds";
import { Mesher } from "./mesher";
import type { Neighbourhood } from "./neighbourhood";
import type { TileSlots } from "./node_look";

export interface MesherSetup {
  items: ItemDefinition[];
  slots: TileSlots;
}

export interface MeshJob {
  neighbourhood: Neighbourhood;
  origin: Vec3;
}

self.onmessage = ({ data: setup }: MessageEvent<MesherSetup>) => {
  const mesher = new Mesher(new Kinds(setup.items), setup.slots);
  self.onmessage = ({ data: jobs }: MessageEvent<MeshJob[]>) => {
    const meshes = jobs.map((job) => mesher.mesh(job.neighbourhood, job.origin));
    self.postMessage(meshes, {
      transfer: meshes.flatMap((mesh) => [mesh.solid.buffer, mesh.blended.buffer]),
    });
  };
};
