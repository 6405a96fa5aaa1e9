/*
 * Moves a block's light between one shared entry and one entry per cell: `set_light` expands it,
 * `compact_light` and `set_lights` shrink it when all values agree.
 */
#include "engine/map/block.h"

#include <algorithm>

#include "engine/map/all_alike.h"

namespace ostwyn {

bool Block::holds_any(const KindSet& wanted) const {
    return std::ranges::any_of(kinds(), [&](auto held) { return wanted.contains(held.kind); });
}

void Block::set_light(int index, PackedLight light) {
    if (lights_.size() == 1) {
        const PackedLight everywhere = lights_.front();
        // Storing the value that all cells share must not expand the block.
        if (light == everywhere) return;
        lights_.resize(block_volume, everywhere);
    }
    lights_[index] = light;
}

void Block::compact_light() {
    if (lights_.size() > 1 && all_alike(lights())) lights_ = std::vector{lights_.front()};
}

// `lights` must not be empty, as `all_alike` reads its first value.
void Block::set_lights(std::span<const PackedLight> lights) {
    if (all_alike(lights)) lights = lights.first(1);
    lights_ = std::vector(lights.begin(), lights.end());
}

}  // namespace ostwyn
