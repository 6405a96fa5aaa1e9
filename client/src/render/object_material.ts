import * as THREE from "three";
import { atmosphereShader, type Atmosphere } from "./atmosphere";

/** A flat picture is equally bright from every side. A model's faces are seen from behind too. */
export type Finish = "flat" | "shaded" | "model";

const vertexShader = /* glsl */ `
  ${atmosphereShader}
  uniform vec2 light;
  varying vec2 texel;
  varying vec3 fromEyes, tone;
  varying vec4 fog;

  void main() {
    vec4 inView = modelViewMatrix * vec4(position, 1.0);
    gl_Position = projectionMatrix * inView;
    texel = uv;
    fromEyes = inView.xyz * mat3(viewMatrix);
    tone = lightColour(light);
    fog = fogAt(fromEyes);
  }
`;

const fragmentShader = /* glsl */ `
  uniform sampler2D image;
  uniform float relief;
  varying vec2 texel;
  varying vec3 fromEyes, tone;
  varying vec4 fog;

  void main() {
    vec3 normal = normalize(cross(dFdx(fromEyes), dFdy(fromEyes)));
    float shade = dot(normal * normal, vec3(0.76, normal.y > 0.0 ? 1.0 : 0.6, 0.9));
    vec4 colour = texture(image, texel);
    if (colour.a < 0.3) discard;
    gl_FragColor = vec4(mix(colour.rgb * tone * mix(1.0, shade, relief), fog.rgb, fog.a), 1.0);
  }
`;

/** `light` is the sunlight and the light from nodes where the object is; the material follows its changes. */
export function objectMaterial(
  atmosphere: Atmosphere,
  image: THREE.Texture,
  light: THREE.Vector2,
  finish: Finish,
): THREE.Material {
  return new THREE.ShaderMaterial({
    uniforms: {
      ...atmosphere.uniforms,
      image: { value: image },
      light: { value: light },
      relief: { value: finish === "flat" ? 0 : 1 },
    },
    vertexShader,
    fragmentShader,
    side: finish === "model" ? THREE.DoubleSide : THREE.FrontSide,
  });
}
