#pragma once

#include "engine/map/map.h"
#include "engine/objects/player.h"

namespace ostwyn {

/// What the nodes that one player is in do to their health and breath.
class Hazards {
public:
    void step(const Map& map, const Player& player, double seconds);

private:
    double since_hurt_ = 0, since_gasp_ = 0, since_breath_ = 0;
};

}  // namespace ostwyn
