/*
 * Builds a tall hostile creature from settings alone, with all the work done in the constructor.
 * It first configures the base framework, then registers a spawn rule and a mob definition under
 * one shared name, and finally reports the package as loaded. No method is overridden, so its
 * behaviour is changed through these values.
 */
#include "mods/drosk/enderduck/enderduck.h"

namespace ostwyn::enderduck {

Enderduck::Enderduck(Engine& engine)
    : Framework(engine, {.mod = "enderduck aggressive", .always_jumps = true}) {
    // The last argument caps the light at 10, which is what keeps the creature to dim places.
    register_spawn("enderduck:enderduck",
                   creatures::monster_spawn({"default:dirt_with_grass", "default:dirt"}, /*chance=*/60000,
                                            /*max_light=*/10));
    // Both drops come in stacks: 2 to 3 life energy, and exactly 2 duck legs because min equals
    // max.
    register_mob("enderduck:enderduck",
                 creatures::monster({
                     .hp_min = 25,
                     .hp_max = 30,
                     .armor = 100,
                     .collisionbox = {{-0.65, 0, -0.65}, {0.65, 4.5, 0.65}},
                     .visual_size = {4, 4},
                     .mesh = "enderduck.x",
                     .textures = {"enderduck.png"},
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
                                   .stand = {{0, 40}},
                                   .walk = {{40, 60}},
                                   .run = {{40, 40}},
                                   .punch = {{60, 91}}},
                     .drops = {{{.name = "drosk_materials:life_energy", .chance = 1, .min = 2, .max = 3},
                                {.name = "drosk_materials:duck_legs", .chance = 1, .min = 2, .max = 2}}},
                 }));
    engine.packages.log_loaded("enderduck");
}

}  // namespace ostwyn::enderduck
