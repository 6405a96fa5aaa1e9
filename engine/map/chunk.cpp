/*
 * Converts between cells and chunks, and lights a new chunk by lending its blocks to a local
 * `LoadedBlocks`, where `Lighting` can mend them, and taking them back in the same order.
 */
#include "engine/map/chunk.h"

#include "engine/map/lighting.h"
#include "engine/map/loaded_blocks.h"

namespace ostwyn {
namespace {

/// The low corner of chunk (0,0,0).
constexpr Pos chunk_origin{-32, -32, -32};

int chunks_rounded_down(int cells) {
    // Division truncates towards zero, so a negative remainder needs one less: an offset of -1
    // gives 0 - 1 = -1, while -80 divides evenly and gives -1.
    return cells / chunk_edge - (cells % chunk_edge < 0 ? 1 : 0);
}

/// Lighting takes the sun to fall in wherever it is stored at the top.
void store_sun_at_top(const Chunk& chunk, const LoadedBlocks& blocks) {
    const Area& area = chunk.area;
    for (const Pos cell : Area{{area.min.x, area.max.y, area.min.z}, area.max}) {
        const Pos offset = cell - area.min;
        const int sunlight = chunk.under_open_sky[offset.x + chunk_edge * offset.z] ? full_sunlight : 0;
        blocks.find(block_of(cell))->content->set_light(index_in_block(cell), pack_light(sunlight, 0));
    }
}

}  // namespace

Pos chunk_of(Pos cell) {
    const Pos offset = cell - chunk_origin;
    return {chunks_rounded_down(offset.x), chunks_rounded_down(offset.y), chunks_rounded_down(offset.z)};
}

Area chunks_of(const Area& cells) {
    return {chunk_of(cells.min), chunk_of(cells.max)};
}

Area cells_of_chunk(Pos chunk) {
    const Pos low = chunk_origin + chunk * chunk_edge;
    return {low, low + Pos{1, 1, 1} * (chunk_edge - 1)};
}

void light_chunk(Chunk& chunk, const std::vector<KindTraits>& traits) {
    LoadedBlocks blocks;
    Lighting lighting(blocks, traits);
    auto lent = chunk.blocks.begin();
    for (const Pos pos : blocks_of(chunk.area))
        lighting.block_changed(blocks.insert(pos, std::move(*lent++)));
    // This must precede `mend`: with no block loaded above, the light stored in the top layer is
    // what tells whether the sun falls in.
    store_sun_at_top(chunk, blocks);
    lighting.mend();
    auto returned = chunk.blocks.begin();
    for (const Pos pos : blocks_of(chunk.area)) *returned++ = blocks.take(pos);
}

}  // namespace ostwyn
