import { airId, type Sound } from "../protocol";
import { clamp, distance, dot, lookDirection, raised, subtract, type Vec3 } from "../world/geometry";
import type { World } from "../world/world";
import { cached } from "./cached";
import type { Media } from "./media";

/** Within this many nodes a sound is at its full gain. */
const nearby = 3;
const masterGain = 0.7;
const defaultHearDistance = 16;

interface Voice {
  gain: number;
  hearDistance: number;
  source: () => Vec3;
  volume: GainNode;
  panner: StereoPannerNode;
}

export class Sounds {
  private readonly context = new AudioContext();
  private readonly voices = new Set<Voice>();
  private ears: Vec3 = [0, 0, 0];
  private yaw = 0;

  private readonly buffer = cached((name: string) =>
    this.media.load(`${name}.wav`, (bytes) => this.context.decodeAudioData(bytes)),
  );

  constructor(private readonly media: Media) {}

  /** The source is asked anew for as long as the sound lasts. Without one it comes from no direction. */
  async play(sound: Sound | undefined, source = () => this.ears, hearDistance = defaultHearDistance) {
    if (!sound?.name) return;
    const buffer = await this.buffer(sound.name);
    if (!buffer) return;
    if (this.context.state === "suspended") void this.context.resume();

    const player = new AudioBufferSourceNode(this.context, { buffer });
    const [volume, panner] = [new GainNode(this.context), new StereoPannerNode(this.context)];
    const voice = { gain: sound.gain, hearDistance, source, volume, panner };
    this.voices.add(voice);
    this.position(voice);
    player.connect(volume).connect(panner).connect(this.context.destination);
    player.onended = () => this.voices.delete(voice);
    player.start();
  }

  listenFrom(ears: Vec3, yaw: number): void {
    this.ears = ears;
    this.yaw = yaw;
    for (const voice of this.voices) this.position(voice);
  }

  private position({ gain, hearDistance, source, volume, panner }: Voice): void {
    const away = Math.max(nearby, distance(source(), this.ears));
    const fading = clamp(2 * (1 - away / Math.max(hearDistance, 2 * nearby)), 0, 1);
    volume.gain.value = masterGain * gain * fading * (nearby / away) ** 0.7;
    const right = lookDirection(this.yaw - Math.PI / 2);
    panner.pan.value = (0.8 * dot(subtract(source(), this.ears), right)) / away;
  }
}

const strideLength = 1.7;

/** Plays the ground under something that walks, once for each stride. */
export class Footsteps {
  private lastStep?: Vec3;

  constructor(
    private readonly world: World,
    private readonly sounds: Sounds,
  ) {}

  follow(feet: Vec3): void {
    this.lastStep ??= feet;
    if (distance(feet, this.lastStep) < strideLength) return;
    const ground = this.world.kindAt(raised(feet, -0.05));
    if (ground.id === airId) return;
    this.lastStep = feet;
    void this.sounds.play(ground.sounds.footstep, () => feet);
  }
}
