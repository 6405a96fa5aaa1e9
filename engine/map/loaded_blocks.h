#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/sparse_grid.h"
#include "engine/map/block.h"

namespace ostwyn {

/// A side of a cell or a block, as an index into `face_directions`.
using Side = int;

inline constexpr Side top_side = 0, bottom_side = 1, side_count = 6;

constexpr Side opposite(Side side) {
    return side ^ 1;
}

/// A block in its place in the map.
struct LoadedBlock {
    /// What `Lighting` has yet to do here.
    struct LightWork {
        std::vector<std::uint16_t> changed_cells;
        bool start_afresh = false, check_borders = false;
        bool queued = false, lit_afresh = false, light_changed = false;
    };

    Pos pos;
    std::unique_ptr<Block> content;
    /// By side; null where none is loaded.
    std::array<LoadedBlock*, side_count> neighbours{};
    LightWork light_work;
};

/// The cells of an area that lie in one block.
struct BlockPart {
    LoadedBlock& block;
    Area cells;

    bool is_whole() const { return cells.volume() == block_volume; }
};

/// Finds blocks by their position, and keeps each linked to its neighbours.
class LoadedBlocks {
public:
    LoadedBlock* find(Pos pos) const {
        Lookup& recent = recent_lookup(pos);
        if (recent.pos != pos) recent = {pos, look_up(pos)};
        return recent.block;
    }
    /// As `find`, but it writes nothing, so that several threads may look at once while nobody writes.
    const LoadedBlock* find_unshared(Pos pos) const {
        const auto* found = blocks_.find_unshared(pos);
        return found ? found->get() : nullptr;
    }
    /// The place must be free.
    LoadedBlock& insert(Pos pos, std::unique_ptr<Block> content);
    /// Null when it was not loaded.
    std::unique_ptr<Block> take(Pos pos);

    /// In the order in which an Area is walked.
    std::vector<Pos> positions() const;

    /// Visits the loaded parts of an area of any size. The visitor may insert and take blocks.
    void for_each_part(const Area& area, auto visit) const {
        const Area cells = area.overlap(whole_world);
        if (cells.empty()) return;
        const auto visit_block = [&](Pos pos) {
            if (LoadedBlock* block = find(pos)) visit(BlockPart{*block, cells.overlap(cells_of_block(pos))});
        };
        const Area blocks = blocks_of(cells);
        if (blocks.volume() <= std::ssize(blocks_) + std::ssize(recent_)) {
            for (const Pos pos : blocks) visit_block(pos);
        } else {
            for (const Pos pos : positions())
                if (blocks.contains(pos)) visit_block(pos);
        }
    }

private:
    struct Lookup {
        Pos pos;
        LoadedBlock* block = nullptr;
    };

    Lookup& recent_lookup(Pos pos) const {
        return recent_[(pos.x & 7) << 6 | (pos.y & 7) << 3 | (pos.z & 7)];
    }
    LoadedBlock* look_up(Pos pos) const;

    SparseGrid<std::unique_ptr<LoadedBlock>> blocks_;
    /// The last lookups, misses too. Any 8 by 8 by 8 blocks fit side by side.
    mutable std::array<Lookup, 512> recent_{};
};

}  // namespace ostwyn
