import * as THREE from "three";
import { atmosphereShader, type Atmosphere } from "./atmosphere";

const vertexShader = /* glsl */ `
  varying vec3 ray;

  void main() {
    vec2 slope = position.xy / vec2(projectionMatrix[0][0], projectionMatrix[1][1]);
    ray = vec3(slope, -1.0) * mat3(viewMatrix);
    gl_Position = vec4(position.xy, 1.0, 1.0);
  }
`;

const fragmentShader = /* glsl */ `
  ${atmosphereShader}
  uniform vec2 heavens;
  varying vec3 ray;

  float hash(vec3 cell) {
    cell = fract(cell * vec3(0.1131, 0.1373, 0.0973));
    cell += dot(cell, cell.yzx + 27.7);
    return fract((cell.x + cell.y) * cell.z);
  }

  float noise(vec2 at) {
    vec3 cell = vec3(floor(at), 5.0);
    vec2 part = smoothstep(0.0, 1.0, fract(at));
    return mix(mix(hash(cell), hash(cell + vec3(1, 0, 0)), part.x),
               mix(hash(cell + vec3(0, 1, 0)), hash(cell + vec3(1, 1, 0)), part.x), part.y);
  }

  // Where a direction meets the picture of a heavenly body, in that picture's pixels from its middle.
  vec2 pixelOf(vec3 direction, vec3 body) {
    vec3 across = normalize(cross(body, vec3(0, 0, 1)));
    vec2 at = vec2(dot(direction, across), dot(direction, cross(across, body)));
    return floor(at * 90.0) + 0.5;
  }

  vec3 withSunAndMoon(vec3 colour, vec3 direction) {
    float sunward = dot(direction, sunDirection);
    if (sunward > 0.0) {
      colour += vec3(0.35, 0.28, 0.14) * pow(sunward, 90.0);
      float radius = length(pixelOf(direction, sunDirection));
      return radius < 7.0 ? vec3(1.0, radius < 5.5 ? 0.99 : 0.92, radius < 5.5 ? 0.88 : 0.6) : colour;
    }
    vec2 pixel = pixelOf(direction, -sunDirection);
    colour += vec3(0.06, 0.08, 0.12) * pow(-sunward, 120.0);
    float crater = step(0.68, noise(pixel * 0.55 + 9.0));
    return length(pixel) < 5.5 ? vec3(0.86, 0.89, 0.96) - 0.16 * crater : colour;
  }

  vec3 withClouds(vec3 colour, vec3 direction) {
    vec2 at = floor((direction.xz / direction.y * 120.0 + cameraPosition.xz + vec2(seconds * 1.2, 0)) / 10.0);
    float thickness = 0.7 * noise(at / 6.0) + 0.3 * noise(at / 2.3);
    float cover = 0.55 * step(0.6, thickness) + 0.3 * step(0.66, thickness);
    return mix(colour, mix(horizon, sunlight * sunlight, 0.75), cover * smoothstep(0.06, 0.3, direction.y));
  }

  void main() {
    vec3 direction = normalize(ray);
    vec3 air = airColour(direction);
    vec3 colour = air;
    if (direction.y > 0.001) {
      float star = hash(floor(direction * 260.0));
      colour += heavens.y * step(0.9975, star) * (0.25 + 0.7 * fract(star * 4000.0));
      colour = withClouds(withSunAndMoon(colour, direction), direction);
    }
    gl_FragColor = vec4(mix(air, colour, heavens.x * smoothstep(0.0, 0.06, direction.y)), 1.0);
  }
`;

/** The sky fills the view. It is drawn after what is solid, and only where nothing covers it. */
export function createSky({ uniforms }: Atmosphere): THREE.Object3D {
  const material = new THREE.ShaderMaterial({
    uniforms,
    vertexShader,
    fragmentShader,
    side: THREE.DoubleSide,
    depthWrite: false,
  });
  const sky = new THREE.Mesh(new THREE.PlaneGeometry(2, 2), material);
  sky.frustumCulled = false;
  sky.renderOrder = 1;
  return sky;
}
