#pragma once

#include "engine/engine.h"

namespace ostwyn::beds {

/// The two halves of every colour of bed, with their recipes, aliases and rules.
void register_beds(Engine& engine);

/// Whether the player has lain down in a bed and is still in its head cell.
bool lies_in_bed(const Map& map, const Player& player);

}  // namespace ostwyn::beds
