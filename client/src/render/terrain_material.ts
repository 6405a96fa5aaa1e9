import * as THREE from "three";
import type { Pass } from "../meshing/mesher";
import { lightSteps, positionSteps, uvSteps } from "../meshing/vertices";
import { atmosphereShader, type Atmosphere } from "./atmosphere";

// The attributes are the three groups of meshing/vertices.ts.
const vertexShader = /* glsl */ `
  ${atmosphereShader}
  attribute vec4 place, image, surface;
  varying vec2 texel;
  flat varying float layer;
  varying vec4 tone, fog;

  void main() {
    vec4 local = vec4(place.xyz / ${positionSteps}.0, 1.0);
    vec3 inWorld = (modelMatrix * local).xyz;
    if (place.w > 0.0) {
      float phase = seconds * 1.6 + dot(inWorld, vec3(0.5, 0.3, 0.4));
      local.xz += place.w / ${positionSteps}.0 * vec2(sin(phase), 0.6 * sin(phase * 0.73));
    }
    gl_Position = projectionMatrix * (modelViewMatrix * local);

    texel = image.xy / ${uvSteps}.0;
    layer = image.z + floor(fract(seconds * 1000.0 / max(surface.w, 1.0)) * image.w);
    vec2 levels = vec2(floor(surface.x / 256.0), mod(surface.x, 256.0)) / ${lightSteps}.0;
    tone = vec4(lightColour(levels) * surface.y, surface.z) / 255.0;
    fog = fogAt(inWorld - cameraPosition);
    // Water is clear at one's feet and shows its own colour where the view skims it.
    float downwards = -normalize(inWorld - cameraPosition).y;
    if (downwards > 0.0) tone.a = mix(tone.a, 1.0, 0.75 * pow(1.0 - downwards, 3.0));
  }
`;

const fragmentShader = /* glsl */ `
  uniform highp sampler2DArray tiles;
  varying vec2 texel;
  flat varying float layer;
  varying vec4 tone, fog;

  void main() {
    vec4 colour = texture(tiles, vec3(texel, layer));
    if (colour.a < LEAST_ALPHA) discard;
    vec3 lit = mix(colour.rgb / colour.a * tone.rgb, fog.rgb, fog.a);
    gl_FragColor = vec4(lit, BLENDED ? mix(colour.a * tone.a, 1.0, fog.a) : 1.0);
  }
`;

export function terrainMaterial(atmosphere: Atmosphere, tiles: THREE.Texture, pass: Pass): THREE.Material {
  const blended = pass === "blended";
  return new THREE.ShaderMaterial({
    uniforms: { ...atmosphere.uniforms, tiles: { value: tiles } },
    defines: { BLENDED: String(blended), LEAST_ALPHA: blended ? 0.02 : 0.4 },
    vertexShader,
    fragmentShader,
    transparent: blended,
    // A liquid is seen from inside too, and gives way to the glass or the stair that it touches.
    side: blended ? THREE.DoubleSide : THREE.FrontSide,
    polygonOffset: blended,
    polygonOffsetFactor: 0.5,
    polygonOffsetUnits: 2,
  });
}
