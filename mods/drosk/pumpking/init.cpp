/*
 * Registers a strong hostile creature bound to the dark, all in its constructor. The base settings
 * come first, then the spawn rule, the definition and the loaded message. The pumpboom spawner
 * looks for this creature by the name "pumpking:pumpking", so the name cannot be changed here
 * alone.
 */
#include "mods/drosk/pumpking/pumpking.h"

namespace ostwyn::pumpking {

Pumpking::Pumpking(Engine& engine) : Framework(engine, {.mod = "pumpking aggressive", .always_jumps = true}) {
    // The light limit of 6 goes with the light_damage below, since light harms this creature.
    register_spawn("pumpking:pumpking", creatures::monster_spawn({"default:dirt_with_grass", "default:dirt"},
                                                                 /*chance=*/100000, /*max_light=*/6));
    // Running at 4 is twice as fast as walking at 2, yet both animations play at 15; the gaits
    // differ by their frames.
    register_mob("pumpking:pumpking",
                 creatures::monster({
                     .hp_min = 85,
                     .hp_max = 90,
                     .armor = 30,
                     .collisionbox = {{-0.85, 0, -0.85}, {0.85, 5.3, 0.85}},
                     .visual_size = {4, 4},
                     .mesh = "pumpking.x",
                     .textures = {"pumpking.png"},
                     .sounds = {.random = "king"},
                     .view_range = 25,
                     .walk_velocity = 2,
                     .run_velocity = 4,
                     .jump = true,
                     .damage = 3.5,
                     .water_damage = 2,
                     .lava_damage = 5,
                     .light_damage = 5,
                     .animation = {.speed_normal = 15,
                                   .speed_run = 15,
                                   .stand = {{165, 210}},
                                   .walk = {{61, 110}},
                                   .run = {{0, 50}},
                                   .punch = {{150, 165}}},
                     .drops = {{{.name = "drosk_materials:life_energy", .chance = 1, .min = 7, .max = 9}}},
                 }));
    engine.packages.log_loaded("pumpking");
}

}  // namespace ostwyn::pumpking
