// Searching the map.

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "engine/map/map.h"
#include "engine/map/map_reader.h"

namespace ostwyn {
namespace {

/// A smaller part of a block is quicker read cell by cell than scanned.
constexpr int least_scanned_volume = 128;

/// Visits the loaded part of each block in an area.
auto parts_of(const LoadedBlocks& blocks) {
    return [&blocks](const Area& area, auto visit) {
        blocks.for_each_part(
            area, [&](const BlockPart& part) { visit(*part.block.content, part.block.pos, part.cells); });
    };
}

/// In no particular order. `for_each_part` visits the loaded part of each block in an area.
void for_each_match(auto for_each_part, const Area& area, const KindSet& wanted, auto visit) {
    for_each_part(area, [&](const Block& content, Pos block, const Area& cells) {
        if (!content.holds_any(wanted)) return;
        // A block of one kind that passed the test above matches everywhere, so scanning its codes
        // would gain nothing over reading the cells.
        if (content.kinds().size() == 1 || cells.volume() < least_scanned_volume) {
            for (const Pos pos : cells)
                if (wanted.contains(content.get(index_in_block(pos)).kind)) visit(pos);
        } else {
            // Indices run by x, then z, then y, so the whole box lies between the indices of its
            // two corners, but so do cells beside it. A box from (0, 0, 0) to (7, 7, 7) spans
            // indices 0 to 1911 for its 512 cells, hence the test by `contains`.
            const int first = index_in_block(cells.min), last = index_in_block(cells.max);
            for (const int index : content.cells().indices_of(wanted, first, last))
                if (const Pos pos = cell_in_block(block, index); cells.contains(pos)) visit(pos);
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
    // Bringing each axis as close to the centre as the box allows gives the box's cell of least
    // rank. If `would_take` refuses that one, no other cell of the box can win.
    Pos nearest_of(const Area& cells) const {
        return {std::clamp(centre_.x, cells.min.x, cells.max.x),
                std::clamp(centre_.y, cells.min.y, cells.max.y),
                std::clamp(centre_.z, cells.min.z, cells.max.z)};
    }
    std::optional<Pos> best() const { return best_; }

private:
    // An offset of (2, 2, 2) comes before (3, 0, 0), since 2 is less than 3, although the squares
    // sum to 12 against 9. The position settles ties, so the result does not depend on the order
    // of the offers.
    std::tuple<std::int64_t, std::int64_t, Pos> rank(Pos pos) const {
        const Pos way = pos - centre_;
        const std::int64_t x = std::abs(way.x), y = std::abs(way.y), z = std::abs(way.z);
        return {std::max({x, y, z}), x * x + y * y + z * z, pos};
    }

    Pos centre_;
    std::optional<Pos> best_;
};

void offer_unloaded_cells(auto is_loaded, const Area& area, Nearest& nearest) {
    for (const Pos block : blocks_of(area)) {
        const Area cells = area.overlap(cells_of_block(block));
        // By the reader's test, cells of one block differ only at the edge of the world, which is
        // a box, so two loaded corners vouch for all between them.
        if (is_loaded(cells.min) && is_loaded(cells.max)) continue;
        if (!nearest.would_take(nearest.nearest_of(cells))) continue;
        for (const Pos pos : cells)
            if (!is_loaded(pos)) nearest.offer(pos);
    }
}

/// The cube around `centre` that the search read last, and what it found there.
std::pair<Area, std::optional<Pos>> search_near(Pos centre, int radius, const KindSet& wanted,
                                                auto for_each_part, auto is_loaded) {
    radius = std::min(radius, 2 * world_limit);
    Nearest nearest(centre);
    Area cube{centre, centre};
    // In growing cubes, so that a common kind is found without looking far.
    for (int searched = 0; searched < radius && !nearest.best();) {
        // A radius of 10 is searched as cubes of 1, 4 and 10. It may stop at the first cube with a
        // match, because a cell outside it is farther along some axis, and that ranks first.
        searched = std::min(radius, searched * 3 + 1);
        cube = Area::around(centre, searched);
        for_each_match(for_each_part, cube, wanted, [&](Pos match) { nearest.offer(match); });
        // Unloaded cells count as `ignore_id`, but `for_each_part` passes them over, so they are
        // offered separately.
        if (wanted.contains(ignore_id)) offer_unloaded_cells(is_loaded, cube, nearest);
    }
    return {cube, nearest.best()};
}

}  // namespace

std::optional<Pos> Map::find_near(Pos pos, int radius, const ItemNames& names) const {
    const auto is_loaded = [this](Pos cell) { return this->is_loaded(cell); };
    return search_near(pos, radius, items_.kinds(names), parts_of(blocks_), is_loaded).second;
}

std::optional<Pos> MapReader::find_near(Pos pos, int radius, const KindSet& wanted) {
    const auto for_each_part = [this](const Area& area, auto visit) {
        const Area cells = area.overlap(whole_world);
        if (cells.empty()) return;
        for (const Pos block : blocks_of(cells))
            if (const LoadedBlock* found = block_at(block))
                visit(*found->content, block, cells.overlap(cells_of_block(block)));
    };
    const auto is_loaded = [this](Pos cell) {
        return whole_world.contains(cell) && block_at(block_of(cell)) != nullptr;
    };
    auto [read, found] = search_near(pos, radius, wanted, for_each_part, is_loaded);
    // The whole cube is noted even when nothing was found, as a change anywhere in it could alter
    // the answer. For a radius of 0 it is the centre alone.
    note_read(read);
    return found;
}

std::vector<Pos> Map::find_all(const Area& area, const ItemNames& names) const {
    return find_kinds(area, items_.kinds(names));
}

std::vector<Pos> Map::find_kinds(const Area& area, const KindSet& wanted) const {
    std::vector<Pos> found;
    for_each_match(parts_of(blocks_), area, wanted, [&](Pos match) { found.push_back(match); });
    std::ranges::sort(found);
    return found;
}

bool Map::line_of_sight(Vec3 from, Vec3 to, double step) const {
    if (!whole_world.contains(cell_of(from)) || !whole_world.contains(cell_of(to))) return false;
    // The negated test turns NaN into 1 as well. A step of 0 would never reach the end.
    if (!(step > 0)) step = 1;
    const double length = distance(from, to);
    const Vec3 direction = (to - from).normalized();
    const auto& traits = items_.traits();
    // The end points are not sampled: a length of 3 with a step of 1 looks at distances 1 and 2.
    for (double travelled = step; travelled < length; travelled += step)
        if (traits[cell(cell_of(from + direction * travelled)).kind].walkable) return false;
    return true;
}

}  // namespace ostwyn
