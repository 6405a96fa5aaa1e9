/*
 * Describes one flying creature and loads it through the flyer helpers. skarnel() gives only what
 * is the creature's own, flyer() completes it into the public prototype member, and load_flyer()
 * registers the creature and its spawner from that member.
 */
#include "mods/drosk/flying_duck/flying_duck.h"

namespace ostwyn::flying_duck {

using namespace prototypes;

namespace {

constexpr Box collisionbox{{-1, -0.3, -1}, {1, 0.3, 1}};
constexpr double visual_size = 1;
constexpr SpawnerDefinition::Heights heights_above_ground{.min = 3, .max = 13};

// No environment, factions or description are set here, because flyer() assigns all three and
// would overwrite them.
MobPrototype skarnel() {
    return {.name = "skarnel",
            .modname = "flying_duck",
            .generic = {.base_health = 5,
                        .kill_result = {"drosk_materials:life_energy 2", "drosk_materials:duck_legs 1"},
                        .armor_groups = {{"fleshy", 85}},
                        .population_density = 50},
            .movement = {.min_accel = 0.5,
                         .max_accel = 1,
                         .max_speed = 4,
                         .pattern = MovementPattern::flight_pattern1,
                         .canfly = true},
            .combat = {.starts_attack = true,
                       .melee = {.maxdamage = 5, .range = 4, .speed = 1, .weapon_damage_groups = {"fleshy"}}},
            .sound = {.random = random_sound("quo")},
            .animation = {{"attack", {110, 140}}, {"fly", {0, 60}}}};
}

}  // namespace

FlyingDuck::FlyingDuck(Engine& engine, MobFramework& framework, Translation* translation)
    : skarnel_prototype(flyer(skarnel(), collisionbox, visual_size, translation)) {
    // Only the interval is chosen here; load_flyer() fills in neighbours, heights and surfaces
    // itself.
    load_flyer(engine, framework, skarnel_prototype, heights_above_ground, {.spawn_interval = 80});
}

}  // namespace ostwyn::flying_duck
