/*
 * Holds the parts of the geometry types that need more than a line: rounding points to cells, and
 * combining or measuring boxes corner by corner.
 */
#include "engine/core/geometry.h"

#include <algorithm>

namespace ostwyn {
namespace {

/// Far outside the world, yet the volume of a box between two such cells still fits its type.
constexpr int far_out = 1'000'000;

int cell_coordinate(double value) {
    // NaN would pass through the clamp, and converting it to `int` is undefined.
    if (std::isnan(value)) return far_out;
    // Clamped before the conversion, which is undefined for values that do not fit. 2.5 gives 3
    // and -0.5 gives 0.
    return static_cast<int>(std::clamp<double>(std::floor(value + 0.5), -far_out, far_out));
}

Pos least(Pos a, Pos b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Pos greatest(Pos a, Pos b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace

Vec3 Vec3::normalized() const {
    const double size = length();
    return size == 0 ? *this : Vec3{x / size, y / size, z / size};
}

Pos cell_of(Vec3 point) {
    return {cell_coordinate(point.x), cell_coordinate(point.y), cell_coordinate(point.z)};
}

Area Area::between(Pos a, Pos b) {
    return {least(a, b), greatest(a, b)};
}

Area Area::overlap(const Area& other) const {
    // Boxes that lie apart give a minimum above the maximum, which `empty` recognises: 0 to 2 and
    // 5 to 7 give 5 to 2.
    return {greatest(min, other.min), least(max, other.max)};
}

Area Area::joined(const Area& other) const {
    // The corners of an empty box are still numbers and would stretch the result if they were
    // joined in.
    if (other.empty()) return *this;
    if (empty()) return other;
    return {least(min, other.min), greatest(max, other.max)};
}

bool Box::overlaps(const Box& other) const {
    return min.x < other.max.x && max.x > other.min.x && min.y < other.max.y && max.y > other.min.y &&
           min.z < other.max.z && max.z > other.min.z;
}

double Box::distance_to(Vec3 point) const {
    Vec3 gap;
    // At most one of the two differences is positive: for a side from 0 to 1, a point at 3 gives
    // -3 and 2, so the gap is 2.
    for (const Axis axis : {Axis::x, Axis::y, Axis::z})
        gap[axis] = std::max({min[axis] - point[axis], point[axis] - max[axis], 0.0});
    return gap.length();
}

}  // namespace ostwyn
