#pragma once

#include "engine/items/items.h"

namespace ostwyn::terrain {

/// The kinds that terrain is made of. Ground that no package names gives way to the ground beneath it, and
/// anything else to air.
struct Materials {
    explicit Materials(const Items& items);

    KindId stone, dirt, grass, sand, gravel, desert_stone, desert_sand, cobble;
    KindId water, lava;
    KindId tree, leaves, apple, jungle_tree, jungle_leaves, jungle_grass;
};

}  // namespace ostwyn::terrain
