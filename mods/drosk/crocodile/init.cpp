/*
 * Sets up the crocodile as a floating creature of the shared framework: a spawn rule, then the
 * kind that the rule names. If a spawning package is passed in, it also gets a spawner that
 * depends on other crocodiles nearby. The same name, crocodile:crocodile, ties the rule, the kind
 * and the spawner together, so it must change in all of them at once.
 */
#include "mods/drosk/crocodile/crocodile.h"

namespace ostwyn::crocodile {

Crocodile::Crocodile(Engine& engine, mob_framework::MobFramework* spawning)
    : Framework(engine, {.mod = "crocodile aggressive", .floats = true}) {
    // The rule may precede the kind, as the framework looks the creature up by name later. Water
    // is among the nodes because the variant floats.
    register_spawn("crocodile:crocodile",
                   creatures::monster_spawn({"default:sand", "default:water_source"}, /*chance=*/60000));
    // Lava takes 10 points at a time without regard to armour, so a crocodile with 15 to 20 points
    // dies at the second loss. Walking and running share speed and frames, and so look alike.
    register_mob("crocodile:crocodile",
                 creatures::monster({
                     .hp_min = 15,
                     .hp_max = 20,
                     .armor = 50,
                     .collisionbox = {{-0.85, -0.3, -0.85}, {0.85, 1.5, 0.85}},
                     .visual_size = {4, 4},
                     .mesh = "crocodile.x",
                     .textures = {"croco.png"},
                     .sounds = {.random = "croco"},
                     .view_range = 15,
                     .walk_velocity = 1,
                     .run_velocity = 1,
                     .jump = true,
                     .damage = 3,
                     .lava_damage = 10,
                     .animation = {.speed_normal = 25,
                                   .speed_run = 25,
                                   .stand = {{0, 80}},
                                   .walk = {{81, 170}},
                                   .run = {{81, 170}},
                                   .punch = {{205, 220}}},
                     .drops = {{{.name = "drosk_materials:life_energy", .chance = 1, .min = 2, .max = 3}}},
                 }));

    // Without the spawning package the crocodile is complete and relies on the rule above alone.
    if (spawning == nullptr) return;
    // A minimum of 1 within a distance of 5: the spawner adds to crocodiles that are there, and
    // does not bring the first one.
    const mob_framework::EntityCondition beside_another{.type = mob_framework::ConditionType::MIN,
                                                        .name = "crocodile:crocodile",
                                                        .distance = 5,
                                                        .threshold = 1};
    spawning->register_("crocodile_spawner", {.spawnee = "crocodile:crocodile",
                                              .spawn_interval = 4,
                                              .spawns_per_interval = 1,
                                              .spawn_inside = {"air"},
                                              .entities_around = {beside_another},
                                              .absolute_height = {.min = -2, .max = 31000}});
}

}  // namespace ostwyn::crocodile
