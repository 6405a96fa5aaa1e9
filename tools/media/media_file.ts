/** One finished file, written to mods/<folder>/media/<name>. */
export interface MediaFile {
  /** The package's folder below mods/, such as "drosk/duck". */
  folder: string;
  /** With its extension. All packages share one namespace. */
  name: string;
  bytes: Uint8Array;
}
