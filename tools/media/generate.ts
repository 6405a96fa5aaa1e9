// Writes every image, model and sound into its package's media folder. See README.md.
import { mkdirSync, writeFileSync } from "node:fs";
import { parseArgs } from "node:util";
import { Canvas } from "./canvas";
import { contactSheet, tiled } from "./contact_sheet";
import { imageFiles } from "./images";
import type { MediaFile } from "./media_file";
import { modelFiles } from "./models";
import { soundFiles } from "./sounds";

function refuseRepeatedNames(files: MediaFile[]) {
  const folders = new Map<string, string>();
  for (const { name, folder } of files) {
    if (folders.has(name)) throw new Error(`${name} is made for both ${folders.get(name)} and ${folder}`);
    folders.set(name, folder);
  }
}

function write({ folder, name, bytes }: MediaFile) {
  const directory = new URL(`../../mods/${folder}/media/`, import.meta.url);
  mkdirSync(directory, { recursive: true });
  writeFileSync(new URL(name, directory), bytes);
}

const { values: options } = parseArgs({
  options: { only: { type: "string" }, sheet: { type: "string" }, tiled: { type: "boolean" } },
});

const files: MediaFile[] = [...imageFiles(), ...(await modelFiles()), ...soundFiles()];
refuseRepeatedNames(files);

const wanted = new RegExp(options.only ?? "");
const chosen = files.filter(({ folder, name }) => wanted.test(`${folder}/${name}`));

if (options.sheet) {
  const images = chosen.filter(({ name }) => name.endsWith(".png")).map(({ bytes }) => Canvas.fromPng(bytes));
  writeFileSync(options.sheet, contactSheet(options.tiled ? images.map(tiled) : images).toPng());
} else {
  chosen.forEach(write);
  console.log(`Wrote ${chosen.length} files.`);
}
