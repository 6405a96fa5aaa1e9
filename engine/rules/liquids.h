#pragma once

#include "engine/map/map.h"

namespace ostwyn {

/// Lets liquids flow into air and recede. It watches the map, so only cells near a change cost anything.
class Liquids {
public:
    Liquids(Items& items, Map& map);
    ~Liquids();

    /// Takes up the flow in a block that has become active, where it may have been cut short by unloading.
    void wake(Pos block);
    void step(double seconds);
};

}  // namespace ostwyn
