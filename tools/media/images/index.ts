import type { MediaFile } from "../media_file";
import { building } from "./building";
import { characters } from "./characters";
import { elements } from "./elements";
import { food } from "./food";
import { furniture } from "./furniture";
import { signals } from "./signals";
import { letters } from "./letters";
import { materials } from "./materials";
import { plants } from "./plants";
import { teams } from "./teams";
import { terrain } from "./terrain";
import { tools } from "./tools";

const subjects = [
  terrain,
  building,
  plants,
  elements,
  furniture,
  tools,
  materials,
  food,
  teams,
  characters,
  signals,
  letters,
];

export function imageFiles(): MediaFile[] {
  return subjects.flatMap((pictures) =>
    Object.entries(pictures).flatMap(([folder, images]) =>
      Object.entries(images).map(([name, image]) => ({ folder, name: `${name}.png`, bytes: image.toPng() })),
    ),
  );
}
