/*
 * Registers a hostile creature that lives on water. The base settings make it float, and the
 * constructor then registers a spawn rule on water sources and a definition under the same name.
 */
#include "mods/drosk/swimming_duck/swimming_duck.h"

namespace ostwyn::swimming_duck {

SwimmingDuck::SwimmingDuck(Engine& engine)
    : Framework(engine, {.mod = "swimming_duck aggressive", .floats = true}) {
    register_spawn("swimming_duck:swimming_duck",
                   creatures::monster_spawn({"default:water_source"}, /*chance=*/60000));
    // No water_damage is set, as this creature spends its life in water, while the lava damage is
    // 10 against a health of 15 to 20. Walking and running have the same velocity, playback speed
    // and frames 81 to 170, so the two look alike.
    register_mob("swimming_duck:swimming_duck",
                 creatures::monster({
                     .hp_min = 15,
                     .hp_max = 20,
                     .armor = 50,
                     .collisionbox = {{-0.85, -0.3, -0.85}, {0.85, 1.5, 0.85}},
                     .visual_size = {4, 4},
                     .mesh = "swimming_duck.x",
                     .textures = {"swimming_duck.png"},
                     .sounds = {.random = "quo"},
                     .view_range = 15,
                     .walk_velocity = 1,
                     .run_velocity = 1,
                     .damage = 3,
                     .lava_damage = 10,
                     .animation = {.speed_normal = 25,
                                   .speed_run = 25,
                                   .stand = {{0, 80}},
                                   .walk = {{81, 170}},
                                   .run = {{81, 170}},
                                   .punch = {{205, 220}}},
                     .drops = {{{.name = "drosk_materials:life_energy", .chance = 1, .min = 2, .max = 3},
                                {.name = "drosk_materials:duck_legs", .chance = 1, .min = 1, .max = 2}}},
                 }));
}

}  // namespace ostwyn::swimming_duck
