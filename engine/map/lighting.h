#pragma once

#include <vector>

#include "engine/items/items.h"
#include "engine/map/loaded_blocks.h"

namespace ostwyn {

/// Notes where the light of loaded blocks may have gone wrong, and mends it in a batch.
///
/// A cell that lets light pass has one less than its brightest neighbour, or what its own node gives if that
/// is more. Full sunlight also falls straight down without loss. Where the block above is not loaded, the sun
/// is taken to fall in wherever it is stored at the top.
class Lighting {
public:
    Lighting(const LoadedBlocks& blocks, const std::vector<KindTraits>& traits)
        : blocks_(blocks), traits_(traits) {}

    void cell_changed(LoadedBlock& block, int index, KindId former_kind);
    /// Any of its cells may have changed.
    void block_changed(LoadedBlock& block);
    /// Its light is right in itself, but may not fit its neighbours'.
    void block_arrived(LoadedBlock& block);

    /// Gives the blocks whose light it changed.
    std::vector<Pos> mend();

private:
    void queue(LoadedBlock& block);

    const LoadedBlocks& blocks_;
    const std::vector<KindTraits>& traits_;
    std::vector<Pos> queued_;
};

}  // namespace ostwyn
