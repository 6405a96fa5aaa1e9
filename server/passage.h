#pragma once

#include "engine/map/map.h"

namespace ostwyn {

/// Whether a player can get from one nearby position to another without going through a node. The way need
/// not be straight, since a slow page reports only now and then where it is. Nodes that the player is stuck
/// in at the start are no obstacle.
bool has_passage(const Map& map, Vec3 from, Vec3 to);

}  // namespace ostwyn
