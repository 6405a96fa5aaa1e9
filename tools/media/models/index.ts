import type { MediaFile } from "../media_file";
import type { Figure } from "./figure";
import { beasts } from "./figures/beasts";
import { crawlers } from "./figures/crawlers";
import { ducks } from "./figures/ducks";
import { farmAnimals } from "./figures/farm_animals";
import { giants } from "./figures/giants";
import { people } from "./figures/people";
import { wildAnimals } from "./figures/wild_animals";
import { encodeGlb } from "./glb";
import { layerOf, layOut } from "./layout";
import { paintSkin, type Skin } from "./paint";

const figures = [...people, ...farmAnimals, ...wildAnimals, ...ducks, ...giants, ...beasts, ...crawlers];

async function filesOf(figure: Figure): Promise<MediaFile[]> {
  const { name, folder, boxes, skins, borrowedSkins = {}, overlays = {} } = figure;
  const layers = Math.max(...boxes.map(layerOf)) + 1;
  const layouts = Array.from({ length: layers }, (_, layer) => layOut(boxes, layer));
  const images = (folder: string, layer: number, named: Record<string, Skin>) =>
    Object.entries(named).map(([image, skin]) => ({
      folder,
      name: `${image}.png`,
      bytes: paintSkin(layouts[layer], skin).toPng(),
    }));
  return [
    { folder, name: `${name}.glb`, bytes: await encodeGlb(figure, layouts) },
    ...images(folder, 0, skins),
    ...images(folder, 1, overlays),
    ...Object.entries(borrowedSkins).flatMap(([borrower, named]) => images(borrower, 0, named)),
  ];
}

/** Every model, and the skins that wrap them. */
export async function modelFiles(): Promise<MediaFile[]> {
  return (await Promise.all(figures.map(filesOf))).flat();
}
