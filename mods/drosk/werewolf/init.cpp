/*
 * Describes one mob as a table of values, completes it with its collision box and translation, and
 * derives a meadow spawner from the result. The spawner is then narrowed to dark places and the
 * first quarter of the day before it is loaded together with the same prototype.
 */
#include "mods/drosk/werewolf/werewolf.h"

namespace ostwyn::werewolf {

using namespace prototypes;

namespace {

// The box is 1.7 wide and 3.51 high, and reaches 0.01 below the origin.
constexpr Box collisionbox{{-0.85, -0.01, -0.85}, {0.85, 3.50, 0.85}};

MobPrototype werewolf() {
    return {
        .name = "werewolf",
        .modname = "werewolf",
        .generic = {.base_health = 60,
                    .kill_result = {"drosk_materials:life_energy 4"},
                    .armor_groups = {{"fleshy", 65}},
                    .envid = "meadow",
                    .population_density = 50},
        .movement = {.min_accel = 0.1,
                     .max_accel = 1,
                     .min_speed = 0.3,
                     .max_speed = 6,
                     .pattern = MovementPattern::run_and_jump_low},
        .combat = {.starts_attack = true,
                   .melee = {.maxdamage = 8, .range = 5, .speed = 1, .weapon_damage_groups = {"fleshy"}}},
        .sound = {.random = random_sound("growling", 60), .die = {"die", 1, 40}, .melee = {"attack", 1, 40}},
        .animation = {{"stand", {0, 40}},
                      {"walk", {70, 130, 3}},
                      {"run", {140, 170, 6}},
                      {"attack", {170, 193}},
                      {"howl", {40, 70}}},
        .states = {{"howl", MovementGenerator::none, 10, 0.30, "howl", {"howling", 1, 80}}}};
}

}  // namespace

Werewolf::Werewolf(Engine& /*engine*/, MobFramework& framework, Translation* translation) {
    const MobPrototype prototype = walker(werewolf(), collisionbox, translation);
    SpawnerDefinition spawner = meadow_spawner(framework, prototype, 300);
    // These two settings replace whatever the meadow spawner came with, so they must follow its
    // making and precede the move into the loader.
    spawner.light_around = {darkness};
    spawner.daytimes = {.begin = 0.0, .stop = 0.25};
    load_walker(framework, prototype, std::move(spawner));
}

}  // namespace ostwyn::werewolf
