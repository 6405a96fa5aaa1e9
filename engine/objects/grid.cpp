#include "engine/objects/grid.h"

#include "engine/map/block.h"
#include "engine/objects/object_state.h"

namespace ostwyn {
namespace {

Pos block_at(Vec3 position) {
    return block_of(cell_of(position));
}

}  // namespace

void Grid::insert(ObjectState& object) {
    occupied_[block_at(object.position)].push_back(&object);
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

}  // namespace ostwyn
