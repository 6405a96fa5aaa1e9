/*
 * Describes a cave creature with a melee and a web attack, and loads it as a walker. spiderduck()
 * holds its own values, walker() adds the states and the look, and cave_spawner() supplies the
 * dark, deep spawning conditions.
 */
#include "mods/drosk/spiderduck/spiderduck.h"

namespace ostwyn::spiderduck {

using namespace prototypes;

namespace {

constexpr Box collisionbox{{-1.85, -1.20, -1.35}, {1.85, 1.20, 1.35}};

MobPrototype spiderduck() {
    // The web balls work from 5 to 20 away, beyond the melee range of 4. Walk and run share frames
    // 70 to 110 and differ only in their last number, 3 against 6.
    return {
        .name = "spiderduck",
        .modname = "spiderduck",
        .generic = {.base_health = 30,
                    .kill_result = {"drosk_materials:life_energy 5", "drosk_materials:duck_legs 8"},
                    .armor_groups = {{"fleshy", 85}},
                    .envid = "on_ground_1",
                    .population_density = 50},
        .movement = {.min_accel = 0.1,
                     .max_accel = 2,
                     .min_speed = 2,
                     .max_speed = 4,
                     .pattern = MovementPattern::stop_and_go,
                     .follow_speedup = 5},
        .combat = {.starts_attack = true,
                   .sun_sensitive = true,
                   .melee = {.maxdamage = 3, .range = 4, .speed = 1, .weapon_damage_groups = {"fleshy"}},
                   .distance = {{.attack = "darts:WEBBALL_ENTITY", .range = 20, .min_range = 5, .speed = 2}}},
        .sound = {.random = random_sound("quo")},
        .animation = {{"stand", {0, 20}},
                      {"walk", {70, 110, 3}},
                      {"run", {70, 110, 6}},
                      {"attack", {20, 46}},
                      {"d_attack", {46, 70}}}};
}

}  // namespace

Spiderduck::Spiderduck(Engine& /*engine*/, MobFramework& framework, Translation* translation) {
    // The cave conditions allow no spawning above a height of -20; only the interval of 80 is
    // chosen here.
    load_walker(framework, walker(spiderduck(), collisionbox, translation), cave_spawner(80));
}

}  // namespace ostwyn::spiderduck
