#include "mods/support/snowdrifts/snowdrifts.h"

namespace ostwyn::snowdrifts {

Snowdrifts::Snowdrifts(Engine& engine) {
    // About three cells in a hundred. Ores are placed in order, so this must load after `snow`.
    engine.terrain.add_ore({.ore = "default:snowblock",
                            .host = "default:dirt_with_snow",
                            .scarcity = 125,
                            .per_cluster = 4,
                            .size = 2});
}

}  // namespace ostwyn::snowdrifts
