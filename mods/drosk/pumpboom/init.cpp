/*
 * Describes a creature that attacks by blowing itself up, and loads it through the walker helpers.
 * The prototype from pumpboom() is completed by walker() and registered with a spawner that is
 * written out in the constructor.
 */
#include "mods/drosk/pumpboom/pumpboom.h"

namespace ostwyn::pumpboom {

using namespace prototypes;

namespace {

constexpr Box collisionbox{{-0.80, -0.3, -0.80}, {0.80, 0.80, 0.80}};

MobPrototype pumpboom() {
    // The blast deals its 15 damage out to 5 but affects nodes only out to 1.5, so it hurts much
    // wider than it breaks the ground. Walk and run share frames 81 to 97.
    return {.name = "pumpboom",
            .modname = "pumpboom",
            .generic = {.base_health = 15,
                        .kill_result = {"drosk_materials:life_energy 2"},
                        .armor_groups = {{"fleshy", 100}},
                        .envid = "on_ground_1",
                        .population_density = 50},
            .movement = {.min_accel = 0.1,
                         .max_accel = 1,
                         .min_speed = 0.3,
                         .max_speed = 3,
                         .pattern = MovementPattern::run_and_jump_low},
            .combat = {.starts_attack = true,
                       .melee = {.maxdamage = 1, .range = 1, .speed = 1},
                       .self_destruct = {{.damage = 15, .range = 5, .node_damage_range = 1.5, .delay = 5}}},
            .sound = {.random = random_sound("pump")},
            .animation = {
                {"stand", {0, 30}}, {"walk", {81, 97, 3}}, {"run", {81, 97, 3}}, {"attack", {100, 120}}}};
}

}  // namespace

Pumpboom::Pumpboom(Engine& /*engine*/, MobFramework& framework, Translation* translation) {
    // At least one pumpking:pumpking must be within 5, so the creature appears only near its king.
    // The name has to match the one that Pumpking registers.
    load_walker(
        framework, walker(pumpboom(), collisionbox, translation),
        {.spawn_interval = 200,
         .entities_around =
             {{.type = ConditionType::MIN, .name = "pumpking:pumpking", .distance = 5, .threshold = 1}},
         .light_around = {darkness},
         .absolute_height = {.min = -10},
         .mapgen = {.enabled = true, .retries = 10, .spawntotal = 300},
         .flat_area = {.range = 1}});
}

}  // namespace ostwyn::pumpboom
