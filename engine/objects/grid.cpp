/*
 * Files objects under the block of their position and logs the blocks they enter. `erase` finds
 * the block from the current position, so a filed object's position must change through `move`,
 * which erases before writing it and inserts after.
 */
#include "engine/objects/grid.h"

#include <algorithm>

#include "engine/map/block.h"
#include "engine/objects/object_state.h"

namespace ostwyn {
namespace {

Pos block_at(Vec3 position) {
    return block_of(cell_of(position));
}

}  // namespace

void Grid::insert(ObjectState& object) {
    const Pos block = block_at(object.position);
    occupied_[block].push_back(&object);
    note_arrival(block);
}

void Grid::erase(ObjectState& object) {
    const Pos block = block_at(object.position);
    std::erase(occupied_[block], &object);
    if (occupied_[block].empty()) occupied_.erase(block);
}

void Grid::move(ObjectState& object, Vec3 to) {
    const bool changes_block = block_at(to) != block_at(object.position);
    if (changes_block) erase(object);
    object.position = to;
    if (changes_block) insert(object);
}

void Grid::revisit(const ObjectState& object) {
    note_arrival(block_at(object.position));
}

void Grid::note_arrival(Pos block) {
    arrivals_.push_back(block);
    if (arrivals_.size() < arrivals_checked_at_) return;
    std::ranges::sort(arrivals_);
    arrivals_.erase(std::ranges::unique(arrivals_).begin(), arrivals_.end());
    // With 900 different blocks left, the next check waits for 1800 entries, so a long list is not
    // sorted at every arrival.
    arrivals_checked_at_ = std::max(arrivals_checked_at_, 2 * arrivals_.size());
}

}  // namespace ostwyn
