/*
 * Reads the map through `find_unshared`, with its own small table of lookups, and gathers the box
 * of what was read. `cell` and `find_block` widen that box before they look, so missing blocks
 * count as read too, and `take_read` hands it over and begins an empty one.
 */
#include "engine/map/map_reader.h"

#include <algorithm>
#include <utility>

namespace ostwyn {

Cell MapReader::cell(Pos pos) {
    note_read({pos, pos});
    if (!whole_world.contains(pos)) return {ignore_id};
    const LoadedBlock* block = block_at(block_of(pos));
    return block ? block->content->get(index_in_block(pos)) : Cell{ignore_id};
}

const Block* MapReader::find_block(Pos block) {
    note_read(cells_of_block(block));
    const LoadedBlock* found = block_at(block);
    return found ? found->content.get() : nullptr;
}

Area MapReader::take_read() {
    return std::exchange(read_, Area{{0, 0, 0}, {-1, -1, -1}});
}

void MapReader::note_read(const Area& cells) {
    read_ = read_.joined(cells);
}

std::array<const void*, 4> MapReader::places_of(Pos pos) {
    const LoadedBlock* block = whole_world.contains(pos) ? block_at(block_of(pos)) : nullptr;
    if (!block) return {};
    const auto [palette, code] = block->content->cells().places_of(index_in_block(pos));
    return {block, block->content.get(), palette, code};
}

const LoadedBlock* MapReader::block_at(Pos block) {
    // The lowest bit of each coordinate picks the entry: block (3, 0, 1) goes to 5. Any 2 by 2 by
    // 2 blocks fit side by side.
    Lookup& recent = recent_[(block.x & 1) << 2 | (block.y & 1) << 1 | (block.z & 1)];
    if (!recent.known || recent.block != block) recent = {block, map_.blocks_.find_unshared(block), true};
    return recent.found;
}

}  // namespace ostwyn
