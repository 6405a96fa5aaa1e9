import * as THREE from "three";
import { boxFaces } from "../meshing/quads";
import { geometryOf } from "../objects/figures";
import { boxAround, highCorner, lowCorner, moved, scaled, type Box, type Vec3 } from "../world/geometry";

const pixels = 16;
/** How far the outline and the cracks stand off the node. */
const margin = 0.004;

/** Cracks that run out from the middle. Each pixel holds the progress, from 0 to 255, at which it breaks. */
function crackTexture(): THREE.Texture {
  const breaksAt = new Uint8Array(pixels * pixels).fill(255);
  const [arms, length] = [7, 10];
  for (let arm = 0; arm < arms; arm++) {
    let [x, y] = [pixels / 2, pixels / 2];
    for (let step = 0; step < length && Math.min(x, y) >= 0 && Math.max(x, y) < pixels; step++) {
      const at = Math.floor(y) * pixels + Math.floor(x);
      breaksAt[at] = Math.min(breaksAt[at], step * 19 + ((arm * 3) % arms) * 10);
      const angle = (2 * Math.PI * arm) / arms + 0.8 * Math.sin(step * 1.1 + arm * 2.3);
      [x, y] = [x + Math.cos(angle), y + Math.sin(angle)];
    }
  }
  const texture = new THREE.DataTexture(breaksAt, pixels, pixels, THREE.RedFormat);
  texture.wrapS = texture.wrapT = THREE.RepeatWrapping;
  texture.needsUpdate = true;
  return texture;
}

const vertexShader = /* glsl */ `
  varying vec2 texel;

  void main() {
    texel = uv;
    gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
  }
`;

const fragmentShader = /* glsl */ `
  uniform sampler2D breaksAt;
  uniform float progress;
  varying vec2 texel;

  void main() {
    gl_FragColor = vec4(0.0, 0.0, 0.0, texture(breaksAt, texel).r < progress ? 0.65 : 0.15 * progress);
  }
`;

const grown = (box: Box) => box.map((value, index) => value + (index < 3 ? -margin : margin)) as Box;

/** The outline of what is pointed at, and the cracks in it while it is dug. */
export class Highlight extends THREE.Group {
  private readonly progress = { value: 0 };
  private readonly outline = new THREE.LineSegments(
    new THREE.EdgesGeometry(new THREE.BoxGeometry()),
    new THREE.LineBasicMaterial({ color: 0, transparent: true, opacity: 0.7 }),
  );
  private readonly cracks = new THREE.Mesh(
    new THREE.BufferGeometry(),
    new THREE.ShaderMaterial({
      uniforms: { breaksAt: { value: crackTexture() }, progress: this.progress },
      vertexShader,
      fragmentShader,
      transparent: true,
      depthWrite: false,
    }),
  );
  private crackedShape = "";

  constructor() {
    super();
    this.add(this.outline, this.cracks);
  }

  /** Around boxes in the world, drawn at a scale about a centre. No boxes hide it. */
  show(boxes: Box[], centre: Vec3, scale: number, progress: number): void {
    this.visible = boxes.length > 0;
    if (!this.visible) return;
    const shape = boxes.map((box) => grown(moved(box, scaled(centre, -1))));
    this.position.set(...centre);
    this.scale.setScalar(scale);

    const bounds = boxAround(shape.flatMap((box) => [lowCorner(box), highCorner(box)]));
    const around = new THREE.Box3().setFromArray(bounds);
    around.getCenter(this.outline.position);
    around.getSize(this.outline.scale);

    this.progress.value = progress;
    this.cracks.visible = progress > 0;
    if (progress === 0 || this.crackedShape === String(shape)) return;
    this.crackedShape = String(shape);
    this.cracks.geometry.dispose();
    this.cracks.geometry = geometryOf(shape.flatMap((box) => boxFaces(box)));
  }
}
