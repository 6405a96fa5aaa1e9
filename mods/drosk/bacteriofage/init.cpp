/*
 * Describes one walking creature as a record and gives it to the mob framework when the package is
 * constructed. The prototype holds its health, movement, combat and animations. The constructor
 * joins it with the collision box and the optional translation, and load_walker receives the
 * result together with a cave spawner.
 */
#include "mods/drosk/bacteriofage/bacteriofage.h"

namespace ostwyn::bacteriofage {

using namespace prototypes;

namespace {

// The box is 1.7 nodes wide and about 3.5 tall, and reaches slightly below the creature's origin.
constexpr Box collisionbox{{-0.85, -0.01, -0.85}, {0.85, 3.50, 0.85}};

MobPrototype bacteriofage() {
    return {.name = "bacteriofage",
            .modname = "bacteriofage",
            .generic = {.base_health = 20,
                        .kill_result = {"drosk_materials:life_energy 2"},
                        .armor_groups = {{"fleshy", 70}},
                        .envid = "on_ground_1",
                        .population_density = 50},
            .movement = {.min_accel = 0.1,
                         .max_accel = 1,
                         .min_speed = 0.3,
                         .max_speed = 6,
                         .pattern = MovementPattern::run_and_jump_low},
            .combat = {.starts_attack = true,
                       .melee = {.maxdamage = 3, .range = 3, .speed = 1, .weapon_damage_groups = {"fleshy"}}},
            .animation = {
                {"stand", {0, 60}}, {"walk", {101, 140, 2}}, {"run", {140, 160, 4}}, {"attack", {60, 100}}}};
}

}  // namespace

Bacteriofage::Bacteriofage(Engine& /*engine*/, MobFramework& framework, Translation* translation) {
    load_walker(framework, walker(bacteriofage(), collisionbox, translation), cave_spawner(100));
}

}  // namespace ostwyn::bacteriofage
