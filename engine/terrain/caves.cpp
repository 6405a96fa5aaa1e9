/*
 * Hollows tunnels out of a chunk with two noises that are sampled at every fourth cell along each
 * axis and blended in between, which spares most of the sampling. `carve` and `opens_at` both go
 * through `lattice_point_below`, `sample` and `Cube`, and must go on doing so to agree on where a
 * tunnel is.
 */
#include "engine/terrain/caves.h"

#include <algorithm>
#include <array>

namespace ostwyn::terrain {
namespace {

/// Cells between two lattice points.
constexpr int spacing = 4;
/// How near to zero the noises are inside a tunnel.
constexpr double bore = 0.11;
/// Tunnels are this much wider than high, and so mostly gentle enough to walk.
constexpr double flattening = 1.4;

constexpr Area cube_cells{{0, 0, 0}, {spacing - 1, spacing - 1, spacing - 1}};

Vec2 blend(Vec2 low, Vec2 high, int cells) {
    const double way = static_cast<double>(cells) / spacing;
    return {low.x + (high.x - low.x) * way, low.y + (high.y - low.y) * way};
}

/// The cells between eight lattice points.
class Cube {
public:
    Cube(Pos low_corner, auto sample) {
        auto corner = corners_.begin();
        for (const Pos point : Area{low_corner, low_corner + Pos{1, 1, 1}}) *corner++ = sample(point);
    }

    // Blended values stay within the range of the corners, so a cube where one noise runs from 0.2
    // to 0.6, all above `bore`, is passed over without a look at its 64 cells.
    bool may_hold_tunnel() const { return nears_zero(&Vec2::x) && nears_zero(&Vec2::y); }

    bool is_tunnel(Pos offset) const {
        // The corners come with z running fastest, then y, then x: 0 and 1 differ in z, 0 and 2 in
        // y, 0 and 4 in x.
        const auto edge = [&](int first) { return blend(corners_[first], corners_[first + 1], offset.z); };
        const Vec2 noises =
            blend(blend(edge(0), edge(2), offset.y), blend(edge(4), edge(6), offset.y), offset.x);
        return noises.x * noises.x + noises.y * noises.y < bore * bore;
    }

private:
    bool nears_zero(double Vec2::*noise) const {
        const auto [least, greatest] = std::ranges::minmax(corners_, {}, noise);
        return least.*noise < bore && greatest.*noise > -bore;
    }

    std::array<Vec2, 8> corners_;
};

// The callers need rounding down below zero too: cell -1 belongs to point -1, at offset 3, where
// an integer division would give 0.
Pos lattice_point_below(Pos pos) {
    return cell_of(pos.centre() * (1.0 / spacing) - Vec3{0.5, 0.5, 0.5});
}

}  // namespace

Caves::Caves(std::uint64_t seed)
    : first_(seed, {.seed_offset = 11, .octaves = 2, .persistence = 0.45, .scale = 43}),
      second_(seed, {.seed_offset = 12, .octaves = 2, .persistence = 0.45, .scale = 53}) {}

Vec2 Caves::sample(Pos lattice_point) const {
    Vec3 point = (lattice_point * spacing).centre();
    point.y *= flattening;
    return {first_.at(point), second_.at(point)};
}

void Caves::carve(Draft& draft, const Columns& columns) const {
    const Area& area = draft.area();
    // Stays below the chunk when no cave reaches into it. In a chunk from y 48 to 127 whose
    // highest cave ceiling is 60, only the cubes of layers 12 to 15 are looked at.
    int ceiling = area.min.y - 1;
    for (const Pos pos : Area{area.min, {area.max.x, area.min.y, area.max.z}})
        ceiling = std::max(ceiling, std::min(columns.under(pos).cave_ceiling, area.max.y));

    const Area cubes{lattice_point_below(area.min), lattice_point_below({area.max.x, ceiling, area.max.z})};
    const Area lattice{cubes.min, cubes.max + Pos{1, 1, 1}};
    std::vector<Vec2> samples;
    for (const Pos point : lattice) samples.push_back(sample(point));
    const auto sampled = [&, size = lattice.size()](Pos point) {
        const Pos offset = point - lattice.min;
        return samples[(offset.x * size.y + offset.y) * size.z + offset.z];
    };

    for (const Pos corner : cubes) {
        const Cube cube(corner, sampled);
        if (!cube.may_hold_tunnel()) continue;
        for (const Pos offset : cube_cells) {
            const Pos pos = corner * spacing + offset;
            // `ceiling` is the highest in the chunk, so a column still has to be checked against
            // its own.
            if (pos.y <= columns.under(pos).cave_ceiling && cube.is_tunnel(offset)) draft.set(pos, {air_id});
        }
    }
}

bool Caves::opens_at(int x, int z, const Column& column) const {
    if (column.cave_ceiling < column.height) return false;
    const Pos ground{x, column.height, z}, corner = lattice_point_below(ground);
    return Cube(corner, [this](Pos point) { return sample(point); }).is_tunnel(ground - corner * spacing);
}

}  // namespace ostwyn::terrain
