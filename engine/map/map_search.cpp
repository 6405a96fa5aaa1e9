// Searching the map.

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "engine/map/map.h"

namespace ostwyn {
namespace {

/// A smaller part of a block is quicker read cell by cell than scanned.
constexpr int least_scanned_volume = 128;

/// In no particular order.
void for_each_match(const LoadedBlocks& blocks, const Area& area, const KindSet& wanted, auto visit) {
    blocks.for_each_part(area, [&](const BlockPart& part) {
        const Block& content = *part.block.content;
        if (!content.holds_any(wanted)) return;
        if (content.kinds().size() == 1 || part.cells.volume() < least_scanned_volume) {
            for (const Pos pos : part.cells)
                if (wanted.contains(content.get(index_in_block(pos)).kind)) visit(pos);
        } else {
            const int first = index_in_block(part.cells.min), last = index_in_block(part.cells.max);
            for (const int index : content.cells().indices_of(wanted, first, last))
                if (const Pos pos = cell_in_block(part.block.pos, index); part.cells.contains(pos))
                    visit(pos);
        }
    });
}

/// Keeps the nearest of the cells that it is offered: by the cube on which they lie, then in a straight line.
class Nearest {
public:
    explicit Nearest(Pos centre) : centre_(centre) {}

    bool would_take(Pos pos) const { return !best_ || rank(pos) < rank(*best_); }
    void offer(Pos pos) {
        if (pos != centre_ && would_take(pos)) best_ = pos;
    }
    Pos nearest_of(const Area& cells) const {
        return {std::clamp(centre_.x, cells.min.x, cells.max.x),
                std::clamp(centre_.y, cells.min.y, cells.max.y),
                std::clamp(centre_.z, cells.min.z, cells.max.z)};
    }
    std::optional<Pos> best() const { return best_; }

private:
    std::tuple<std::int64_t, std::int64_t, Pos> rank(Pos pos) const {
        const Pos way = pos - centre_;
        const std::int64_t x = std::abs(way.x), y = std::abs(way.y), z = std::abs(way.z);
        return {std::max({x, y, z}), x * x + y * y + z * z, pos};
    }

    Pos centre_;
    std::optional<Pos> best_;
};

void offer_unloaded_cells(const Map& map, const Area& area, Nearest& nearest) {
    for (const Pos block : blocks_of(area)) {
        const Area cells = area.overlap(cells_of_block(block));
        if (map.is_loaded(cells.min) && map.is_loaded(cells.max)) continue;
        if (!nearest.would_take(nearest.nearest_of(cells))) continue;
        for (const Pos pos : cells)
            if (!map.is_loaded(pos)) nearest.offer(pos);
    }
}

}  // namespace

std::optional<Pos> Map::find_near(Pos pos, int radius, const ItemNames& names) const {
    const KindSet wanted = items_.kinds(names);
    radius = std::min(radius, 2 * world_limit);
    Nearest nearest(pos);
    // In growing cubes, so that a common kind is found without looking far.
    for (int searched = 0; searched < radius && !nearest.best();) {
        searched = std::min(radius, searched * 3 + 1);
        const Area cube = Area::around(pos, searched);
        for_each_match(blocks_, cube, wanted, [&](Pos match) { nearest.offer(match); });
        if (wanted.contains(ignore_id)) offer_unloaded_cells(*this, cube, nearest);
    }
    return nearest.best();
}

std::vector<Pos> Map::find_all(const Area& area, const ItemNames& names) const {
    return find_kinds(area, items_.kinds(names));
}

std::vector<Pos> Map::find_kinds(const Area& area, const KindSet& wanted) const {
    std::vector<Pos> found;
    for_each_match(blocks_, area, wanted, [&](Pos match) { found.push_back(match); });
    std::ranges::sort(found);
    return found;
}

bool Map::line_of_sight(Vec3 from, Vec3 to, double step) const {
    if (!whole_world.contains(cell_of(from)) || !whole_world.contains(cell_of(to))) return false;
    if (!(step > 0)) step = 1;
    const double length = distance(from, to);
    const Vec3 direction = (to - from).normalized();
    const auto& traits = items_.traits();
    for (double travelled = step; travelled < length; travelled += step)
        if (traits[cell(cell_of(from + direction * travelled)).kind].walkable) return false;
    return true;
}

}  // namespace ostwyn
