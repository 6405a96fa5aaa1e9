#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/items/items.h"
#include "engine/map/metadata.h"
#include "engine/map/packed_cells.h"

namespace ostwyn {

// Blocks are named by a Pos that counts blocks, not cells: block (0,0,0) holds the cells from 0 to 15.

constexpr Pos block_of(Pos cell) {
    return {cell.x >> 4, cell.y >> 4, cell.z >> 4};
}
constexpr Area blocks_of(const Area& cells) {
    return {block_of(cells.min), block_of(cells.max)};
}
constexpr Area cells_of_block(Pos block) {
    return {block * block_edge, block * block_edge + Pos{15, 15, 15}};
}
/// A cell's place in its block: x runs fastest, then z, then y.
constexpr int index_in_block(Pos cell) {
    return (cell.y & 15) << 8 | (cell.z & 15) << 4 | (cell.x & 15);
}
constexpr Pos cell_in_block(Pos block, int index) {
    return block * block_edge + Pos{index & 15, index >> 8, index >> 4 & 15};
}

/// A cell's sunlight at noon in the high four bits, and its light from nodes in the low four.
using PackedLight = std::uint8_t;

inline constexpr int full_sunlight = max_light + 1;
static_assert(full_sunlight < 16, "a cell keeps each of its lights in four bits");

constexpr PackedLight pack_light(int sunlight, int node_light) {
    return static_cast<PackedLight>(sunlight << 4 | node_light);
}
constexpr int sunlight_of(PackedLight light) {
    return light >> 4;
}
constexpr int node_light_of(PackedLight light) {
    return light & 15;
}

struct NodeTimer {
    double interval = 0, remaining = 0;
};

/// 16 by 16 by 16 cells. A block whose cells are all alike stores one, and likewise its light.
class Block {
public:
    explicit Block(Cell everywhere = {}) : cells_(everywhere) {}
    explicit Block(PackedCells cells) : cells_(std::move(cells)) {}

    Cell get(int index) const { return cells_.get(index); }
    void set(int index, Cell cell) { cells_.set(index, cell); }
    void fill(Cell cell) { cells_ = PackedCells(cell); }
    void set_cells(std::span<const Cell> cells) { cells_ = PackedCells(cells); }
    void set_cells(PackedCells cells) { cells_ = std::move(cells); }
    const PackedCells& cells() const { return cells_; }
    /// The kinds that it holds, so that searches can pass over whole blocks.
    const std::vector<PackedCells::KindCount>& kinds() const { return cells_.kinds(); }
    bool holds_any(const KindSet& wanted) const;

    PackedLight light(int index) const { return lights_[index & (lights_.size() - 1)]; }
    /// Leaves the light stored cell by cell until `compact_light`.
    void set_light(int index, PackedLight light);
    void compact_light();
    /// One value when all are alike, else all of them.
    std::span<const PackedLight> lights() const { return lights_; }
    void set_lights(std::span<const PackedLight> lights);

    /// By cell index. Entries may be blank.
    std::map<int, std::unique_ptr<Metadata>> metadata;
    std::map<int, NodeTimer> timers;

private:
    PackedCells cells_;
    /// One entry or `block_volume`, so its size less one masks an index.
    std::vector<PackedLight> lights_{0};
};

}  // namespace ostwyn
