#include "engine/map/map_reader.h"

#include <algorithm>

namespace ostwyn {

Cell MapReader::cell(Pos pos) {
    if (read_.empty()) {
        read_ = {pos, pos};
    } else {
        read_.min = {std::min(read_.min.x, pos.x), std::min(read_.min.y, pos.y),
                     std::min(read_.min.z, pos.z)};
        read_.max = {std::max(read_.max.x, pos.x), std::max(read_.max.y, pos.y),
                     std::max(read_.max.z, pos.z)};
    }
    if (!whole_world.contains(pos)) return {ignore_id};
    const LoadedBlock* block = block_at(block_of(pos));
    return block ? block->content->get(index_in_block(pos)) : Cell{ignore_id};
}

std::array<const void*, 4> MapReader::places_of(Pos pos) {
    const LoadedBlock* block = whole_world.contains(pos) ? block_at(block_of(pos)) : nullptr;
    if (!block) return {};
    const auto [palette, code] = block->content->cells().places_of(index_in_block(pos));
    return {block, block->content.get(), palette, code};
}

const LoadedBlock* MapReader::block_at(Pos block) {
    Lookup& recent = recent_[(block.x & 1) << 2 | (block.y & 1) << 1 | (block.z & 1)];
    if (!recent.known || recent.block != block) recent = {block, map_.blocks_.find_unshared(block), true};
    return recent.found;
}

}  // namespace ostwyn
