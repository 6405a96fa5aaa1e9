import * as THREE from "three";
import { daySeconds } from "../protocol";
import { clamp, easing, mix, scaled, type Vec3 } from "../world/geometry";

// All shaders work on colours as the screen shows them, which is how the images were drawn.

/** What every shader shares: the light of a place, the colour of the air, and fog. */
export const atmosphereShader = /* glsl */ `
  uniform float seconds;
  uniform vec3 sunlight, zenith, horizon, sunDirection, glow;
  uniform vec2 fogRange;

  vec3 lightColour(vec2 levels) {
    vec2 strength = pow(levels / 15.0, vec2(1.35, 1.35));
    vec3 sun = mix(vec3(0.07, 0.075, 0.095), sunlight, strength.x);
    vec3 lamps = min(strength.y * vec3(1.45, 1.16, 0.76), vec3(1.0, 0.96, 0.88));
    return sun + lamps * (1.0 - sun);
  }

  vec3 airColour(vec3 direction) {
    float height = max(direction.y, 0.0);
    float sunward = max(dot(direction, sunDirection), 0.0);
    vec3 air = mix(zenith, horizon, pow(1.0 - height, 3.0));
    return air + glow * sunward * sunward * sunward * pow(1.0 - abs(direction.y), 3.0);
  }

  // The colour of the fog before a point, and how much of the point it covers.
  vec4 fogAt(vec3 fromEyes) {
    float far = length(fromEyes);
    return vec4(airColour(fromEyes / max(far, 0.001)), smoothstep(fogRange.x, fogRange.y, far));
  }
`;

type Palette = Record<"sunlight" | "zenith" | "horizon" | "glow", Vec3>;

const night: Palette = {
  sunlight: [0.26, 0.3, 0.46],
  zenith: [0.01, 0.02, 0.07],
  horizon: [0.05, 0.08, 0.16],
  glow: [0, 0, 0],
};
const twilight: Palette = {
  sunlight: [0.72, 0.58, 0.54],
  zenith: [0.2, 0.26, 0.5],
  horizon: [0.66, 0.5, 0.52],
  glow: [0.5, 0.14, -0.22],
};
const day: Palette = {
  sunlight: [1, 1, 0.98],
  zenith: [0.29, 0.53, 0.92],
  horizon: [0.73, 0.85, 0.97],
  glow: [0.1, 0.06, 0],
};

const caveAir: Vec3 = [0.02, 0.02, 0.03];

/** Where the eyes are. */
export interface Surroundings {
  /** The sunlight that reaches them, from 0 to 15. */
  sun: number;
  /** The tint of the node that they are in, with its colour and strength from 0 to 1. */
  tint?: { colour: Vec3; strength: number };
}

const vector = () => ({ value: new THREE.Vector3() });

export class Atmosphere {
  readonly uniforms = {
    seconds: { value: 0 },
    sunlight: vector(),
    zenith: vector(),
    horizon: vector(),
    glow: vector(),
    sunDirection: vector(),
    fogRange: { value: new THREE.Vector2() },
    /** How plainly the sun, the moon and the clouds show, and how plainly the stars. */
    heavens: { value: new THREE.Vector2() },
  };

  private timeOfDay = 0.5;
  private daylight = 15;
  private shownDaylight?: number;
  private underSky = 1;

  constructor(private readonly viewDistance: number) {}

  setTime(timeOfDay: number, daylight: number): void {
    // The light of dawn comes in steps that are smoothed over; a jump of the clock shows at once.
    if (Math.abs(daylight - this.daylight) > 1) this.shownDaylight = daylight;
    this.timeOfDay = timeOfDay;
    this.daylight = daylight;
  }

  update(seconds: number, { sun, tint }: Surroundings): void {
    const { uniforms } = this;
    this.timeOfDay += seconds / daySeconds;
    this.shownDaylight ??= this.daylight;
    this.shownDaylight += (this.daylight - this.shownDaylight) * easing(0.3, seconds);
    this.underSky += (Math.min(1, sun / 3) - this.underSky) * easing(1.5, seconds);

    const risen = clamp((this.shownDaylight - 2) / 13, 0, 1);
    const colour = (part: keyof Palette) =>
      risen < 0.6
        ? mix(night[part], twilight[part], risen / 0.6)
        : mix(twilight[part], day[part], (risen - 0.6) / 0.4);
    const air = (part: keyof Palette) =>
      tint
        ? scaled(tint.colour, 0.15 + 0.6 * risen * this.underSky)
        : mix(caveAir, colour(part), this.underSky);
    const clearness = tint ? 0 : this.underSky;

    // The sun is up for a little more than half of the day, as its light is.
    const angle = 2 * Math.PI * this.timeOfDay;
    uniforms.sunDirection.value.set(-Math.sin(angle), 0.18 - Math.cos(angle), -0.25).normalize();
    uniforms.sunlight.value.set(...colour("sunlight"));
    uniforms.zenith.value.set(...air("zenith"));
    uniforms.horizon.value.set(...air("horizon"));
    uniforms.glow.value.set(...scaled(colour("glow"), clearness));
    uniforms.heavens.value.set(clearness, clearness * Math.max(0, 1 - 2 * risen));
    if (tint) uniforms.fogRange.value.set(-4, 2 + 50 * (1 - tint.strength) ** 2);
    else uniforms.fogRange.value.set(0.5 * this.viewDistance, this.viewDistance);
    uniforms.seconds.value += seconds;
  }
}
