/*
 * Registers a hostile worm that clears sand around itself. The clearing rule goes to the base
 * framework as a radius and a predicate, and the constructor body then registers the spawn rule
 * and the definition.
 */
#include "mods/drosk/sandworm/sandworm.h"

namespace ostwyn::sandworm {
namespace {

// The same two nodes are listed in the spawn rule, so the worm can clear the ground that it
// appears on. A new kind of sand has to be added in both places.
bool is_sand(const std::string& node) {
    return node == "default:sand" || node == "default:desert_sand";
}

}  // namespace

Sandworm::Sandworm(Engine& engine)
    : Framework(engine, {.mod = "sandworm aggressive",
                         .clearing = creatures::Clearing{.radius = 2, .takes = is_sand}}) {
    register_spawn("sandworm:sandworm",
                   creatures::monster_spawn({"default:sand", "default:desert_sand"}, /*chance=*/500000));
    // Health is 40 to 50, so a lava damage of 50 covers even the highest value. The box reaches
    // 0.2 below the worm's position.
    register_mob("sandworm:sandworm",
                 creatures::monster({
                     .hp_min = 40,
                     .hp_max = 50,
                     .armor = 50,
                     .collisionbox = {{-0.6, -0.2, -0.6}, {0.6, 1.9, 0.6}},
                     .visual_size = {10, 10},
                     .mesh = "sandworm.x",
                     .textures = {"sandworm.png"},
                     .sounds = {.random = "sand"},
                     .view_range = 20,
                     .walk_velocity = 2,
                     .run_velocity = 2,
                     .damage = 3,
                     .water_damage = 5,
                     .lava_damage = 50,
                     .animation = {.speed_normal = 25,
                                   .speed_run = 40,
                                   .stand = {{0, 30}},
                                   .walk = {{30, 70}},
                                   .run = {{30, 70}},
                                   .punch = {{70, 90}}},
                     .drops = {{{.name = "drosk_materials:worm_flesh", .chance = 2, .min = 1, .max = 3},
                                {.name = "drosk_materials:life_energy", .chance = 1, .min = 2, .max = 3}}},
                 }));
    engine.packages.log_loaded("sandworm");
}

}  // namespace ostwyn::sandworm
