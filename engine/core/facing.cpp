/*
 * Converts between directions and the small numbers that store how something is turned. Boxes are
 * turned by `rotated` and then `tipped`, mountings are indices into `face_directions`, and yaws
 * are angles in radians.
 */
#include "engine/core/facing.h"

#include <algorithm>
#include <iterator>

namespace ostwyn {
namespace {

// Quarter turns about the vertical: +z goes to +x for 1, to -z for 2 and to -x for 3.
Vec3 rotated(Vec3 v, int rotation) {
    switch (rotation) {
        case 1: return {v.z, v.y, -v.x};
        case 2: return {-v.x, v.y, -v.z};
        case 3: return {-v.z, v.y, v.x};
        default: return v;
    }
}

Vec3 tipped(Vec3 v, int axis_direction) {
    switch (axis_direction) {
        case 1: return {v.x, -v.z, v.y};
        case 2: return {v.x, v.z, -v.y};
        case 3: return {v.y, -v.x, v.z};
        case 4: return {-v.y, v.x, v.z};
        case 5: return {-v.x, -v.y, v.z};
        default: return v;
    }
}

// The index of the downward way in `face_directions`, used for whatever matches no face.
constexpr int floor_mounting = 1;

}  // namespace

int facing_of(Vec3 direction) {
    // A tie goes to the z axis, so (1, 0, 1) gives 0, as does the zero vector.
    if (std::abs(direction.x) > std::abs(direction.z)) return direction.x < 0 ? 3 : 1;
    return direction.z < 0 ? 2 : 0;
}

Pos facing_direction(int facing) {
    constexpr Pos directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    return directions[facing & 3];
}

Box turned_by_facing(const Box& box, int facing) {
    // A facing of 6 is rotation 2, then axis direction 1. The order matters, because the turns do
    // not commute.
    const Vec3 a = tipped(rotated(box.min, facing & 3), facing / 4);
    const Vec3 b = tipped(rotated(box.max, facing & 3), facing / 4);
    // Turning can swap the corners, so they are sorted again: at facing 20 a box from y -0.5 to 0
    // comes to lie from 0 to 0.5.
    return {{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
            {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

int mounting_of(Pos towards_support) {
    const auto* found = std::ranges::find(face_directions, towards_support);
    return found == std::end(face_directions) ? floor_mounting : static_cast<int>(found - face_directions);
}

Pos mounting_direction(int mounting) {
    return face_directions[mounting >= 0 && mounting < std::ssize(face_directions) ? mounting
                                                                                   : floor_mounting];
}

Vec3 yaw_direction(double yaw) {
    return {-std::sin(yaw), 0, std::cos(yaw)};
}

// The inverse of `yaw_direction`; the height plays no part.
double yaw_of(Vec3 direction) {
    return std::atan2(0 - direction.x, direction.z);  // 0 - x: straight along -z is pi, not -pi
}

}  // namespace ostwyn
