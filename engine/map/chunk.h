#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/items/items.h"
#include "engine/map/block.h"

namespace ostwyn {

inline constexpr int chunk_edge = 80;

// Terrain is made in chunks of 5 by 5 by 5 blocks, named by a Pos that counts chunks: chunk (0,0,0) holds the
// cells from -32 to 47.

Pos chunk_of(Pos cell);
Area chunks_of(const Area& cells);
Area cells_of_chunk(Pos chunk);

/// New terrain that is not in the map yet, so any thread may work on it.
struct Chunk {
    Area area;
    /// Depends on the world's seed and the chunk's place alone.
    std::uint32_t seed = 0;
    /// In the order in which `blocks_of(area)` is walked.
    std::vector<std::unique_ptr<Block>> blocks;
    /// For each column, at x + 80 * z from the low corner: whether the sun falls in at its top.
    std::vector<bool> under_open_sky;
};

/// Works out the light inside a chunk. What crosses its borders is mended once it is in the map.
void light_chunk(Chunk& chunk, const std::vector<KindTraits>& traits);

}  // namespace ostwyn
