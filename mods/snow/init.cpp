/*
 * Registers the snow brick with its recipe and, unless the settings turn it off, covers high
 * ground with snow. The cover is made by the ore generator: one ore replaces grassy dirt with
 * snowy dirt, another replaces jungle grass with air. Both start at the same altitude, which comes
 * from the settings.
 */
#include "mods/snow/snow.h"

#include <algorithm>
#include <cmath>

#include "mods/default/sounds.h"

namespace ostwyn::snow {
namespace {

constexpr double default_altitude = 26;

int snow_altitude(const Config& config) {
    // Rounds up, so 26.5 starts the snow at 27.
    const double altitude = std::ceil(config.number("snow_altitude").value_or(default_altitude));
    // Limits the number while it is still a double, as casting one that does not fit an int is
    // undefined.
    return static_cast<int>(std::clamp<double>(altitude, -world_limit, world_limit + 1));
}

/// The ore lies so densely that it takes the place of nearly all of its host.
Ore blanket(const char* ore, const char* host, int lowest) {
    return {.ore = ore, .host = host, .scarcity = 1, .per_cluster = 5, .size = 2, .lowest = lowest};
}

}  // namespace

Snow::Snow(Engine& engine) {
    engine.items.register_node("snow:snow_brick", {.description = "Snow Brick",
                                                   .groups = {{"cracky", 2}},
                                                   .tiles = {"snow_snow_brick.png"},
                                                   .sounds = default_::node_sound_stone_defaults()});
    constexpr std::string_view block = "default:snowblock";
    engine.recipes.add_shaped("snow:snow_brick 4", {{block, block}, {block, block}});

    // Only an explicit false stops the snow; the brick exists either way.
    if (engine.config.flag("generate_snow").value_or(true)) {
        const int lowest = snow_altitude(engine.config);
        engine.terrain.add_ore(blanket("default:dirt_with_snow", "default:dirt_with_grass", lowest));
        engine.terrain.add_ore(blanket("air", "default:junglegrass", lowest));
    }

    if (engine.config.is_yes("log_mods")) engine.log.action("Quorril: [snow] loaded.");
}

}  // namespace ostwyn::snow
