/*
 * Registers the marked nodes and then, as the constants in trail.h allow, the watching of players
 * and the periodic actions that turn marks back into plain nodes.
 */
#include "mods/trail/trail.h"

namespace ostwyn::trail {
namespace {

struct Recovery {
    const char *marked, *unmarked;
};

// clang-format off
constexpr Recovery erosions[] = {
    {"trail:dirt_with_grass_walked", "default:dirt_with_grass"},
    {"trail:dirt_walked",            "default:dirt_with_grass"},
    {"trail:sand_walked",            "default:sand"},
    {"trail:desert_sand_walked",     "default:desert_sand"},
    {"trail:snow_walked",            "snow:snow"},
    {"trail:snow_block_walked",      "snow:snow_block"},
};
// clang-format on

void add_recovery(Engine& engine, Recovery recovery, double interval, int chance) {
    // The recovery is captured by value because the parameter is gone when the action runs.
    engine.rules.add_periodic_action({
        .nodes = {recovery.marked},
        .interval = interval,
        .chance = chance,
        .run = [&engine, recovery](const Firing& at) { engine.map.set(at.pos, recovery.unmarked); },
    });
}

}  // namespace

Trail::Trail(Engine& engine) : engine_(engine) {
    register_nodes();
    if (FOO) register_footprints();
    // On average a footprint lasts 71 * 121 = 8591 seconds, about 2.4 hours, and a trail 73 * 1331
    // = 97163, about 27 hours.
    if (EROSION)
        for (const Recovery erosion : erosions) add_recovery(engine, erosion, EROINT, EROCHA);
    if (REGROW) add_recovery(engine, {"trail:trail", "default:dirt_with_grass"}, REGINT, REGCHA);
}

}  // namespace ostwyn::trail
