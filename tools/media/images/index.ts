import type { MediaFile } from "../media_file";

export function imageFiles(): MediaFile[] {
  return [];
}
