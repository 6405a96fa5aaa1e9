/*
 * Sets up the dahaka as a framework variant that clears its surroundings, with a spawn rule, its
 * kind and a log entry once both are registered. The clearing spares water columns, and water is
 * also what wears the creature down, so it cannot dig itself free of it.
 */
#include "mods/drosk/dahaka/dahaka.h"

namespace ostwyn::dahaka {
namespace {

// Judges by exact name, so any other liquid counts as dry and its column is cleared.
bool is_dry(const std::string& node) {
    return node != "default:water_source" && node != "default:water_flowing";
}

}  // namespace

Dahaka::Dahaka(Engine& engine)
    : Framework(engine,
                {.mod = "Dahaka aggressive", .clearing = creatures::Clearing{.radius = 1, .takes = is_dry}}) {
    register_spawn("dahaka:dahaka",
                   creatures::monster_spawn({"default:sand", "default:desert_sand"}, /*chance=*/2000000));
    // The box reaches 4.5 up and 0.85 to each side, which fits the passage of 3 by 3 columns, five
    // nodes high. In water it loses 40 points at a time, so 100 go to 60, 20 and then below 1 at
    // the third loss.
    register_mob("dahaka:dahaka",
                 creatures::monster({
                     .hp_min = 99,
                     .hp_max = 100,
                     .armor = 25,
                     .collisionbox = {{-0.85, -0.3, -0.85}, {0.85, 4.5, 0.85}},
                     .visual_size = {4, 4},
                     .mesh = "dahaka.x",
                     .textures = {"dahaka.png"},
                     .sounds = {.random = "dakaka"},
                     .view_range = 30,
                     .walk_velocity = 2,
                     .run_velocity = 2,
                     .damage = 4,
                     .water_damage = 40,
                     .animation = {.speed_normal = 25,
                                   .speed_run = 40,
                                   .stand = {{91, 120}},
                                   .walk = {{0, 60}},
                                   .run = {{0, 60}},
                                   .punch = {{61, 90}}},
                     .drops = {{{.name = "drosk_materials:life_energy", .chance = 1, .min = 8, .max = 10}}},
                 }));
    engine.packages.log_loaded("dahaka");
}

}  // namespace ostwyn::dahaka
