#pragma once

#include "engine/core/random.h"
#include "engine/terrain/draft.h"
#include "engine/terrain/landscape.h"
#include "engine/terrain/materials.h"

namespace ostwyn::terrain {

/// Fills an empty chunk with rock, soil and sea.
void lay_ground(Draft& draft, const Columns& columns, const Materials& materials);

/// Fills an empty chunk with cobble from y 0 down.
void lay_flat_ground(Draft& draft, const Materials& materials);

void add_gravel_pockets(Draft& draft, const Materials& materials, Random& random);

/// Caverns deep down, each with a lake of lava in a basin that no tunnel drains.
void add_lava_caverns(Draft& draft, const Materials& materials, Random& random);

}  // namespace ostwyn::terrain
