import * as THREE from "three";
import type { Range, ServerMessages } from "../protocol";
import { towardsViewer, type Viewpoint } from "../render/stage";
import { add, axes, mix, scaled, subtract, type Vec3 } from "../world/geometry";
import type { World } from "../world/world";
import { geometryOf, spriteQuad, type Figure, type Figures } from "./figures";

const mostPerBurst = 1000;

const between = ([min, max]: Range<number>) => min + Math.random() * (max - min);
const within = ([min, max]: Range<Vec3>) => axes.map((axis) => between([min[axis], max[axis]])) as Vec3;

interface Particle {
  birth: number;
  lifetime: number;
  size: number;
  /** From the middle of the burst. */
  start: Vec3;
  velocity: Vec3;
  acceleration: Vec3;
}

/** The particles of one message, drawn with one call. */
interface Burst {
  particles: Particle[];
  geometry: THREE.BufferGeometry;
  figure: Figure;
  seconds: number;
}

export class Particles {
  readonly group = new THREE.Group();
  private readonly bursts = new Set<Burst>();

  constructor(
    private readonly world: World,
    private readonly figures: Figures,
  ) {}

  spawn(spawner: ServerMessages["particles"]): void {
    const middle = mix(...spawner.position, 0.5);
    const particles = Array.from({ length: Math.min(spawner.amount, mostPerBurst) }, () => ({
      birth: Math.random() * spawner.seconds,
      lifetime: between(spawner.lifetime),
      size: between(spawner.size) / 10,
      start: subtract(within(spawner.position), middle),
      velocity: within(spawner.velocity),
      acceleration: within(spawner.acceleration),
    }));
    const geometry = geometryOf(particles.map(() => spriteQuad));
    const figure = this.figures.pictures(geometry, spawner.texture);
    figure.position.set(...middle);
    figure.illuminate(this.world.lightAt(middle));
    figure.traverse((part) => (part.frustumCulled = false));
    this.group.add(figure);
    this.bursts.add({ particles, geometry, figure, seconds: 0 });
  }

  advance(seconds: number): void {
    for (const burst of this.bursts) {
      burst.seconds += seconds;
      if (burst.particles.some(({ birth, lifetime }) => burst.seconds < birth + lifetime)) continue;
      burst.figure.discard();
      burst.geometry.dispose();
      this.bursts.delete(burst);
    }
  }

  pose(viewpoint: Viewpoint): void {
    const turn = towardsViewer(viewpoint);
    const corners = spriteQuad.corners.map((corner) =>
      new THREE.Vector3(...corner).applyEuler(turn).toArray(),
    );
    for (const { particles, geometry, seconds } of this.bursts) {
      const positions = geometry.getAttribute("position");
      particles.forEach(({ birth, lifetime, size, start, velocity, acceleration }, index) => {
        const age = seconds - birth;
        const at = add(start, scaled(add(velocity, scaled(acceleration, age / 2)), age));
        const shown = age >= 0 && age < lifetime ? size : 0;
        corners.forEach((corner, count) =>
          positions.setXYZ(index * 4 + count, ...add(at, scaled(corner, shown))),
        );
      });
      positions.needsUpdate = true;
    }
  }
}
