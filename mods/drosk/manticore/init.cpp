/*
 * Describes a meadow creature with both a melee and a ranged attack, and loads it when the package
 * is built. The values from manticore() pass through walker(), which adds the look and the states,
 * and the result serves both the spawner and the registration.
 */
#include "mods/drosk/manticore/manticore.h"

namespace ostwyn::manticore {

using namespace prototypes;

namespace {

constexpr Box collisionbox{{-1, -0.90, -1}, {1, 2.0, 1}};

MobPrototype manticore() {
    // The spines work from 5 to 15 away and the melee up to 4, so the two ranges do not overlap.
    return {
        .name = "manticore",
        .modname = "manticore",
        .generic = {.base_health = 40,
                    .kill_result = {"drosk_materials:life_energy 7"},
                    .armor_groups = {{"fleshy", 60}},
                    .envid = "meadow",
                    .population_density = 50},
        .movement = {.min_accel = 0.1,
                     .max_accel = 2,
                     .min_speed = 3,
                     .max_speed = 6,
                     .pattern = MovementPattern::stop_and_go,
                     .follow_speedup = 5},
        .combat = {.starts_attack = true,
                   .melee = {.maxdamage = 3, .range = 4, .speed = 1, .weapon_damage_groups = {"fleshy"}},
                   .distance =
                       {{.attack = "darts:MANTICORE_SPINE_ENTITY", .range = 15, .min_range = 5, .speed = 1}}},
        .sound = {.random = random_sound("mant")},
        .animation = {
            {"stand", {0, 40}}, {"walk", {40, 90, 3}}, {"run", {91, 108, 3}}, {"attack", {110, 143}}}};
}

}  // namespace

Manticore::Manticore(Engine& /*engine*/, MobFramework& framework, Translation* translation) {
    const MobPrototype prototype = walker(manticore(), collisionbox, translation);
    // meadow_spawner() reads the good surfaces of the "meadow" environment, so the framework must
    // already know that environment here.
    load_walker(framework, prototype, meadow_spawner(framework, prototype, 500));
}

}  // namespace ostwyn::manticore
