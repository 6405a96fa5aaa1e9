#pragma once

#include "engine/items/items.h"
#include "engine/map/voxel_buffer.h"

// A seed and the buffer's content fix a tree's shape. Cells outside the buffer are skipped, and so are those
// that are taken, but for the base cell, where the sapling stood.
namespace ostwyn::default_ {

/// Reaches 6 above the base and 2 to each side.
void grow_tree(const Items& items, VoxelBuffer& cells, Pos base, bool is_apple_tree, int seed);
/// Reaches from 1 below the base to 13 above it, and 3 to each side.
void grow_jungletree(const Items& items, VoxelBuffer& cells, Pos base, int seed);

}  // namespace ostwyn::default_
