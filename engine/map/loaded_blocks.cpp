/*
 * Keeps three records of the loaded blocks in step: the grid that owns them, the table of recent
 * lookups and the links between neighbours. Putting a block in or taking one out has to update all
 * three, because `find` answers from the table without asking the grid.
 */
#include "engine/map/loaded_blocks.h"

#include <algorithm>

namespace ostwyn {

LoadedBlock& LoadedBlocks::insert(Pos pos, std::unique_ptr<Block> content) {
    LoadedBlock& block = *(blocks_[pos] = std::make_unique<LoadedBlock>(pos, std::move(content)));
    recent_lookup(pos) = {pos, &block};
    for (Side side = 0; side < side_count; ++side) {
        LoadedBlock* neighbour = block.neighbours[side] = find(pos + face_directions[side]);
        if (neighbour) neighbour->neighbours[opposite(side)] = &block;
    }
    return block;
}

std::unique_ptr<Block> LoadedBlocks::take(Pos pos) {
    if (!blocks_.contains(pos)) return nullptr;
    const std::unique_ptr<LoadedBlock> block = std::move(blocks_[pos]);
    blocks_.erase(pos);
    // A remembered hit is not checked against the grid, so without this a later `find` could hand
    // out the freed block.
    recent_lookup(pos) = {pos, nullptr};
    for (Side side = 0; side < side_count; ++side)
        if (LoadedBlock* neighbour = block->neighbours[side]) neighbour->neighbours[opposite(side)] = nullptr;
    return std::move(block->content);
}

std::vector<Pos> LoadedBlocks::positions() const {
    std::vector<Pos> all;
    all.reserve(blocks_.size());
    blocks_.for_each([&](const auto& block) { all.push_back(block->pos); });
    std::ranges::sort(all);
    return all;
}

LoadedBlock* LoadedBlocks::look_up(Pos pos) const {
    const auto* found = blocks_.find(pos);
    return found ? found->get() : nullptr;
}

}  // namespace ostwyn
