import { held, type Layer, noise, swelling, tone, voice } from "./synthesis";

/** Sounds by name. */
type Recipes = Record<string, Layer[]>;

/** Small hard things or bubbles, one after another; `glide` is each one's last pitch over its first. */
function scatter(pitches: number[], gap: number, seconds: number, glide = 1): Layer[] {
  return pitches.map((pitch, index) =>
    tone(seconds, [pitch, pitch * glide], { start: index * gap, gain: 0.85 ** index }),
  );
}

const ground: Recipes = {
  default_hard_footstep: [noise(0.08, [1300, 800]), tone(0.07, [210, 150], { gain: 0.6 })],
  default_dirt_footstep: [noise(0.14, [380, 200]), tone(0.1, [110, 70], { gain: 0.7 })],
  default_grass_footstep: [
    noise(0.2, [2300, 1500], { grains: 500, loudness: swelling }),
    noise(0.1, [260], { gain: 0.6 }),
  ],
  default_sand_footstep: [noise(0.22, [1000, 1500, 900], { loudness: swelling })],
  default_gravel_footstep: [
    noise(0.24, [1500, 1000], { grains: 130, loudness: [1, 1, 0.5, 0] }),
    noise(0.12, [320], { gain: 0.5 }),
  ],
  default_snow_footstep: [
    noise(0.24, [600, 1100], { grains: 260, loudness: held, flutter: [45, 0.7] }),
    tone(0.1, [90, 70], { gain: 0.3 }),
  ],
  default_wood_footstep: [
    tone(0.13, [190, 175]),
    tone(0.08, [430, 410], { gain: 0.6 }),
    noise(0.04, [900], { gain: 0.5 }),
  ],
  default_glass_footstep: [
    noise(0.05, [1100]),
    tone(0.13, [1480], { gain: 0.4 }),
    tone(0.09, [2310], { gain: 0.2 }),
  ],
};

const building: Recipes = {
  default_dig_crumbly: [noise(0.26, [850, 450], { grains: 220, loudness: swelling }), noise(0.1, [200])],
  default_dug_node: [tone(0.1, [260, 120]), noise(0.25, [900, 500], { grains: 90, gain: 0.8 })],
  default_place_node: [tone(0.14, [150, 80]), noise(0.09, [520, 300], { gain: 0.5 })],
  default_place_node_hard: [tone(0.1, [300, 170]), noise(0.05, [1600, 1100], { gain: 0.7 })],
  default_break_glass: [
    noise(0.3, [2800, 2000], { grains: 160, gain: 1.4 }),
    ...scatter([1900, 2750, 2240, 3100, 1660, 2520, 2950], 0.05, 0.18),
  ],
  default_cool_lava: [
    noise(0.9, [3000, 2400, 1500], { loudness: [0.6, 1, 0.6, 0.3, 0.1, 0] }),
    noise(0.6, [700], { grains: 25, gain: 0.7 }),
  ],
};

const quack = (start: number, pitch: number) =>
  voice(0.19, [pitch, pitch * 1.1, pitch * 0.8], [650, 1150, 850], { start, rasp: 0.2, flutter: [70, 0.4] });

const chuckle = (pitch: number, index: number) =>
  voice(0.22, [pitch, pitch * 0.85], [520, 400], { start: index * 0.26, rasp: 0.3, loudness: swelling });

/** By the folder of the package that owns them. */
export const recipes: Record<string, Recipes> = {
  default: { ...ground, ...building },
  item_drop: { item_drop_pickup: scatter([620, 930], 0.055, 0.1, 1.2) },
  trail: { trail_water_bubbles: scatter([340, 520, 410, 660, 470, 750], 0.075, 0.09, 1.9) },
  throwing: {
    throwing_sound: [
      tone(0.2, [240, 185, 180], { flutter: [55, 0.6] }),
      noise(0.28, [900, 2000, 1100], { loudness: swelling, gain: 0.6 }),
    ],
  },
  "devaririvaveza/ctf_turret": {
    laser: [tone(0.28, [1500, 700, 380, 220]), tone(0.28, [760, 360, 200, 110], { gain: 0.5 })],
  },
  "support/mob_framework": {
    mob_explosion: [
      noise(1.2, [420, 150, 90, 60]),
      tone(0.6, [95, 50, 35], { gain: 0.8 }),
      noise(0.9, [1200, 500], { start: 0.1, grains: 45, gain: 0.3 }),
    ],
  },
  morvash: {
    cow: [voice(1.1, [105, 135, 140, 132, 98], [220, 330, 520, 480, 280])],
    mobs_sheep: [voice(0.7, [270, 310, 300, 275], [450, 820, 800, 740], { rasp: 0.12, flutter: [11, 0.7] })],
  },
  "drosk/crocodile": {
    croco: [
      voice(0.6, [52, 60, 46], [260, 380, 240], { rasp: 0.3, flutter: [17, 0.8] }),
      noise(0.06, [1000], { start: 0.62 }),
    ],
  },
  "drosk/dahaka": {
    dakaka: [
      voice(1.2, [66, 82, 58], [300, 620, 260], { rasp: 0.25 }),
      voice(1.2, [93, 116, 82], [280, 500, 240], { gain: 0.6, flutter: [6, 0.6] }),
    ],
  },
  "drosk/duck": { quo: [quack(0, 250), quack(0.25, 225)] },
  "drosk/mantis": {
    manti: [0, 0.3].map((start) => noise(0.24, [2000, 2700], { start, loudness: held, flutter: [38, 1] })),
  },
  "drosk/pumpking": { king: [135, 120, 106, 88].map(chuckle) },
  "drosk/sandworm": {
    sand: [
      noise(0.9, [700, 1500, 600], { loudness: swelling, flutter: [8, 0.6], gain: 0.7 }),
      tone(0.9, [60, 85, 55], { loudness: held, flutter: [14, 0.7], gain: 0.5 }),
    ],
  },
  "drosk/dragon": {
    drag: [
      voice(1.1, [150, 260, 230, 120], [450, 900, 800, 380], { rasp: 0.55, flutter: [31, 0.4] }),
      noise(1.1, [300, 180], { loudness: swelling, gain: 0.6 }),
    ],
  },
  "drosk/manticore": {
    mant: [voice(0.9, [95, 150, 110, 70], [340, 720, 520, 280], { rasp: 0.6, flutter: [24, 0.55] })],
  },
  "drosk/pumpboom": {
    pump: [
      ...scatter([230, 290, 370], 0.12, 0.12, 1.4),
      noise(0.55, [2600], { grains: 200, loudness: held, gain: 0.4 }),
    ],
  },
  "drosk/werewolf": {
    growling: [voice(0.9, [72, 84, 76, 66], [330, 450, 320], { rasp: 0.5, flutter: [27, 0.75] })],
    attack: [voice(0.28, [170, 230, 120], [500, 900, 450], { rasp: 0.6, loudness: swelling })],
    die: [voice(0.8, [520, 640, 420, 300, 190], [800, 900, 420], { loudness: swelling, flutter: [9, 0.4] })],
    howling: [voice(1.8, [260, 410, 450, 455, 445, 400, 300], [380, 520, 480, 330], { flutter: [5, 0.15] })],
  },
};
