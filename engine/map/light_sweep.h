#pragma once

#include <array>

#include "engine/map/loaded_blocks.h"

namespace ostwyn {

/// The light of a block without opaque cells, once what it holds and what lies at its sides has spread. With
/// nothing in the way, a sweep each way along each axis does that far quicker than a flood.
std::array<PackedLight, block_volume> swept_light(const LoadedBlock& block);

}  // namespace ostwyn
