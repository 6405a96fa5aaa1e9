// Writes every image, model and sound into its package's media folder. See README.md.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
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

const placeOf = ({ folder, name }: MediaFile) =>
  new URL(`../../mods/${folder}/media/${name}`, import.meta.url);

function write(file: MediaFile) {
  mkdirSync(new URL(".", placeOf(file)), { recursive: true });
  writeFileSync(placeOf(file), file.bytes);
}

/** Images are packed anew before they are compared, for compression differs between versions of Node. */
function isWritten(file: MediaFile): boolean {
  if (!existsSync(placeOf(file))) return false;
  const written = readFileSync(placeOf(file));
  return (
    Buffer.compare(file.name.endsWith(".png") ? Canvas.fromPng(written).toPng() : written, file.bytes) === 0
  );
}

const { values: options } = parseArgs({
  options: {
    only: { type: "string" },
    sheet: { type: "string" },
    tiled: { type: "boolean" },
    check: { type: "boolean" },
  },
});

const files: MediaFile[] = [...imageFiles(), ...(await modelFiles()), ...soundFiles()];
refuseRepeatedNames(files);

const wanted = new RegExp(options.only ?? "");
const chosen = files.filter(({ folder, name }) => wanted.test(`${folder}/${name}`));

if (options.sheet) {
  const images = chosen.filter(({ name }) => name.endsWith(".png")).map(({ bytes }) => Canvas.fromPng(bytes));
  writeFileSync(options.sheet, contactSheet(options.tiled ? images.map(tiled) : images).toPng());
} else if (options.check) {
  for (const { folder, name } of chosen.filter((file) => !isWritten(file))) {
    console.error(`${folder}/${name} is not what its source gives. Run "npm run media".`);
    process.exitCode = 1;
  }
} else {
  chosen.forEach(write);
  console.log(`Wrote ${chosen.length} files.`);
}
