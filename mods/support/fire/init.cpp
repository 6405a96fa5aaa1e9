/*
 * Registers a flame node and the periodic action that takes it away again.
 */
#include "mods/support/fire/fire.h"

namespace ostwyn::fire {

Fire::Fire(Engine& engine) {
    // It is not walkable, so creatures can stand in it and take its 4 points a second, and it is
    // replaceable, so a build arrow can put a block in its place.
    engine.items.register_node(
        "fire:basic_flame", {.description = "Fire",
                             .image = "fire_basic_flame.png",
                             .groups = {{"dig_immediate", 3}, {"hot", 3}, {"not_in_creative_inventory", 1}},
                             .form = Form::plant,
                             .tiles = {{"fire_basic_flame_animated.png", 1.0}},
                             .light_passes = true,
                             .sunlight_passes = true,
                             .light = 13,
                             .walkable = false,
                             .replaceable = true,
                             .damage_per_second = 4,
                             .drop = Drop::nothing()});

    // A flame lasts ten seconds on average, so that a blaze dies down bit by bit.
    engine.rules.add_periodic_action({
        .nodes = {"fire:basic_flame"},
        .interval = 2,
        .chance = 5,
        .run = [&map = engine.map](const Firing& at) { map.remove(at.pos); },
    });
}

}  // namespace ostwyn::fire
