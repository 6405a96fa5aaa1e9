import { fetchAgain } from "../again";
import { mediaPath } from "../protocol";
import { Bitmap, placeholder } from "./bitmap";
import { cached } from "./cached";
import { evaluate } from "./expression";

const concurrentDownloads = 6;

async function decodeImage(bytes: ArrayBuffer): Promise<Bitmap> {
  const image = await createImageBitmap(new Blob([bytes]), { colorSpaceConversion: "none" });
  const canvas = new OffscreenCanvas(image.width, image.height).getContext("2d", {
    willReadFrequently: true,
  })!;
  canvas.drawImage(image, 0, 0);
  return new Bitmap(image.width, image.height, canvas.getImageData(0, 0, image.width, image.height).data);
}

/** The server's media files. Images are fetched before the game starts, models and sounds when first needed. */
export class Media {
  private readonly names: Set<string>;
  private readonly images = new Map<string, Bitmap>();
  private readonly reportMissing = cached((name: string) => console.warn(`No usable media file "${name}"`));

  constructor(names: string[]) {
    this.names = new Set(names);
  }

  async loadImages(onProgress: (fraction: number) => void): Promise<void> {
    const waiting = [...this.names].filter((name) => name.endsWith(".png"));
    const total = waiting.length;
    const download = async () => {
      for (let name; (name = waiting.pop()); onProgress(1 - waiting.length / total)) {
        const image = await this.load(name, decodeImage);
        if (image) this.images.set(name, image);
      }
    };
    await Promise.all(Array.from({ length: concurrentDownloads }, download));
  }

  /** What an image expression draws. */
  readonly image = cached((expression: string) =>
    evaluate(expression, (name) => {
      if (!this.images.has(name)) this.reportMissing(name);
      return this.images.get(name) ?? placeholder;
    }),
  );

  /** Nothing for a file that is missing or cannot be decoded, also once it has been asked for again. */
  async load<T>(name: string, decode: (bytes: ArrayBuffer) => Promise<T>): Promise<T | undefined> {
    const loaded = this.names.has(name)
      ? await fetchAgain(mediaPath + encodeURIComponent(name))
          .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error())))
          .then(decode)
          .catch(() => undefined)
      : undefined;
    if (!loaded) this.reportMissing(name);
    return loaded;
  }
}
