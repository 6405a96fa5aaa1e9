/*
 * Defines one hostile ground creature purely as data, handed to the shared creature framework
 * while the object is being built. The base constructor takes the behaviour switches, and the body
 * then registers where the creature appears and what it is. Only the common name ties the two
 * registrations together, so a rename has to touch both.
 */
#include "mods/drosk/duck/duck.h"

namespace ostwyn::duck {

Duck::Duck(Engine& engine) : Framework(engine, {.mod = "duck aggressive", .always_jumps = true}) {
    register_spawn("duck:duck",
                   creatures::monster_spawn({"default:dirt_with_grass", "default:dirt"}, /*chance=*/60000));
    // The box starts at height 0, so the creature's position is at its feet. Walking and running
    // play the same frames 20 to 40, told apart by the playback speeds 15 and 25.
    register_mob("duck:duck",
                 creatures::monster({
                     .hp_min = 25,
                     .hp_max = 30,
                     .armor = 100,
                     .collisionbox = {{-0.65, 0, -0.65}, {0.65, 2.3, 0.65}},
                     .visual_size = {4, 4},
                     .mesh = "duck.x",
                     .textures = {"duck.png"},
                     .sounds = {.random = "quo"},
                     .view_range = 20,
                     .walk_velocity = 2,
                     .run_velocity = 2.5,
                     .jump = true,
                     .damage = 1.5,
                     .water_damage = 2,
                     .lava_damage = 5,
                     .animation = {.speed_normal = 15,
                                   .speed_run = 25,
                                   .stand = {{0, 20}},
                                   .walk = {{20, 40}},
                                   .run = {{20, 40}},
                                   .punch = {{40, 60}}},
                     .drops = {{{.name = "drosk_materials:life_energy", .chance = 1, .min = 1, .max = 1},
                                {.name = "drosk_materials:duck_legs", .chance = 1, .min = 1, .max = 1}}},
                 }));
    engine.packages.log_loaded("duck");
}

}  // namespace ostwyn::duck
