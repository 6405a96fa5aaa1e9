/*
 * Registers a hostile ground creature in one constructor: base settings first, then its spawn
 * rule, its definition and the loaded message. The framework base gets everything as values, and
 * the class adds no state or methods of its own.
 */
#include "mods/drosk/mantis/mantis.h"

namespace ostwyn::mantis {

Mantis::Mantis(Engine& engine) : Framework(engine, {.mod = "mantis aggressive", .always_jumps = true}) {
    register_spawn("mantis:mantis",
                   creatures::monster_spawn({"default:dirt_with_grass", "default:dirt"}, /*chance=*/60000));
    // Walking uses frames 20 to 60 and running frames 60 to 80, both at speed 25, so the gaits
    // differ by their frames and not by playback speed. The box stands on height 0 and reaches up
    // to 2.5.
    register_mob("mantis:mantis",
                 creatures::monster({
                     .hp_min = 25,
                     .hp_max = 30,
                     .armor = 100,
                     .collisionbox = {{-0.65, 0, -0.65}, {0.65, 2.5, 0.65}},
                     .visual_size = {4, 4},
                     .mesh = "mantis.x",
                     .textures = {"mantis.png"},
                     .sounds = {.random = "manti"},
                     .view_range = 20,
                     .walk_velocity = 2,
                     .run_velocity = 2.5,
                     .jump = true,
                     .damage = 1.5,
                     .water_damage = 2,
                     .lava_damage = 5,
                     .animation = {.speed_normal = 25,
                                   .speed_run = 25,
                                   .stand = {{0, 20}},
                                   .walk = {{20, 60}},
                                   .run = {{60, 80}},
                                   .punch = {{80, 90}}},
                     .drops = {{{.name = "drosk_materials:mantis_claw", .chance = 2, .min = 1, .max = 1},
                                {.name = "drosk_materials:life_energy", .chance = 1, .min = 1, .max = 2}}},
                 }));
    engine.packages.log_loaded("mantis");
}

}  // namespace ostwyn::mantis
