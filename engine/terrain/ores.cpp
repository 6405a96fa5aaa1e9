/*
 * Scatters one ore through its host kind within a chunk. The height range becomes one or two
 * slabs, each clipped to the chunk and walked block by block, and a block gets either separate
 * clusters or a draw for each cell. The draws come from the caller's random stream, so their order
 * is part of the result.
 */
#include "engine/terrain/ores.h"

#include <algorithm>

namespace ostwyn::terrain {

OreScatter::OreScatter(Ore ore, KindId ore_kind, KindId host)
    : ore_(std::move(ore)),
      cell_{.kind = ore_kind, .param2 = static_cast<std::uint8_t>(ore_.param2)},
      host_(host) {
    // Scarcity is a divisor below, so 0 and negative values become 1.
    ore_.scarcity = std::max(ore_.scarcity, 1);
    hosts_.insert(host);
}

void OreScatter::place(Draft& draft, Random& random) const {
    const int lowest = ore_.lowest, highest = ore_.highest;
    // For -10 to 30 the mirror is -30 to 10, and the union is -30 to 30. Placing both would put
    // ore in the shared heights twice.
    if (ore_.absheight && lowest <= 0 && highest >= 0)  // the range and its mirror image make one
        return place_between(std::min(lowest, -highest), std::max(highest, -lowest), draft, random);
    place_between(lowest, highest, draft, random);
    if (ore_.absheight) place_between(-highest, -lowest, draft, random);
}

void OreScatter::place_between(int lowest, int highest, Draft& draft, Random& random) const {
    Area room = draft.area();
    room.min.y = std::max(room.min.y, lowest);
    room.max.y = std::min(room.max.y, highest);
    if (room.empty()) return;

    // A cube of size 3 has 27 cells, so a scarcity of 20 merges and one of 27 does not.
    const bool clusters_merge = ore_.scarcity < std::pow(ore_.size, 3);
    for (const Pos block : blocks_of(room)) {
        if (!draft.block(block).holds_any(hosts_)) continue;
        const Area cells = cells_of_block(block).overlap(room);
        if (clusters_merge)
            sprinkle(cells, draft, random);
        else
            add_clusters(cells, room, draft, random);
    }
}

void OreScatter::add_clusters(const Area& centres, const Area& room, Draft& draft, Random& random) const {
    const double density = ore_.per_cluster / std::pow(ore_.size, 3);
    const double expected = static_cast<double>(centres.volume()) / ore_.scarcity;
    // The random fraction rounds fairly: 2.3 expected clusters become 3 in about three draws of
    // ten, and otherwise 2.
    for (int left = static_cast<int>(expected + random.fraction()); left > 0; --left) {
        Pos corner;
        for (const Axis axis : {Axis::x, Axis::y, Axis::z})
            corner[axis] = random.between(centres.min[axis], centres.max[axis]) - ore_.size / 2;
        // Clipping to the room, not the block, lets a cluster spill into neighbouring blocks but
        // not past the height range.
        for (const Pos pos : room.overlap({corner, corner + Pos{1, 1, 1} * (ore_.size - 1)}))
            if (random.fraction() < density) draft.replace(pos, host_, cell_);
    }
}

/// Where clusters lie so densely that none stands out, each host cell draws once whether any would hit it.
void OreScatter::sprinkle(const Area& cells, Draft& draft, Random& random) const {
    // With 8 cells per cluster and a scarcity of 20, this is 1 - exp(-0.4), about 0.33.
    const double chance = 1 - std::exp(-static_cast<double>(ore_.per_cluster) / ore_.scarcity);
    Block& block = draft.block(block_of(cells.min));
    for (const Pos pos : cells) {
        const int index = index_in_block(pos);
        if (block.get(index).kind == host_ && random.fraction() < chance) block.set(index, cell_);
    }
}

}  // namespace ostwyn::terrain
