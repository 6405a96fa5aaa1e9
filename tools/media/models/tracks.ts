// Turns a figure's ranges into keyframes.
import { faster, type Range } from "./motion";
import type { Bone, Skeleton } from "./skeleton";

interface Key {
  frame: number;
  value: number[];
}

export interface Track {
  bone: Bone;
  path: "rotation" | "translation";
  keys: Key[];
}

/** About half a degree, and a twentieth of a texel. */
const tolerances = { rotation: 0.005, translation: 0.05 };

/** Where a range ends on the frame that starts the next, it gives way this many frames early. */
const handover = 0.01;

function differs(key: Key, from: Key, to: Key, tolerance: number): boolean {
  const share = (key.frame - from.frame) / (to.frame - from.frame);
  return key.value.some(
    (value, index) => Math.abs(from.value[index] * (1 - share) + to.value[index] * share - value) > tolerance,
  );
}

/** Leaves out the keys that a straight line between the others comes close to. */
function thinned({ path, keys }: Track): Key[] {
  const kept = [keys[0]];
  let anchor = 0;
  for (let end = 2; end < keys.length; end++) {
    const skipped = keys.slice(anchor + 1, end);
    if (skipped.some((key) => differs(key, keys[anchor], keys[end], tolerances[path]))) {
      anchor = end - 1;
      kept.push(keys[anchor]);
    }
  }
  return [...kept, keys[keys.length - 1]];
}

/** The height of the root, and the rotation of each bone that any range turns. */
export function recordTracks(skeleton: Skeleton, ranges: Range[]): Track[] {
  const turned = new Set(ranges.flatMap(([, , move]) => move.map((motion) => "box" in motion && motion.box)));
  const tracks: Track[] = [{ bone: skeleton.root, path: "translation", keys: [] }];
  for (const bone of skeleton.bones) {
    if (turned.has(bone.box[0])) tracks.push({ bone, path: "rotation", keys: [] });
  }

  ranges.forEach(([first, last, move, loops = 1], index) => {
    const end = ranges[index + 1]?.[0] === last ? last - handover : last;
    for (let frame = first; frame <= last; frame++) {
      skeleton.pose(faster(loops, move), (frame - first) / (last - first));
      for (const { bone, path, keys } of tracks) {
        const value = path === "rotation" ? bone.quaternion.toArray() : bone.position.toArray();
        keys.push({ frame: Math.min(frame, end), value });
      }
    }
  });
  skeleton.pose([], 0);
  return tracks.map((track) => ({ ...track, keys: thinned(track) }));
}
