import type { MediaFile } from "../media_file";
import { recipes } from "./recipes";
import { encodeWav } from "./wav";

export function soundFiles(): MediaFile[] {
  return Object.entries(recipes).flatMap(([folder, sounds]) =>
    Object.entries(sounds).map(([name, layers]) => ({
      folder,
      name: `${name}.wav`,
      bytes: encodeWav(layers),
    })),
  );
}
