/*
 * Describes the dragon as a prototype, has flyer complete it with its box, size and translation,
 * and hands the result to load_flyer together with its spawning figures. The finished prototype
 * stays in the package as a public constant.
 */
#include "mods/drosk/dragon/dragon.h"

namespace ostwyn::dragon {

using namespace prototypes;

namespace {

// The box is 2 wide and 1.6 high. It is set apart from visual_size, so a change to one does not
// adjust the other.
constexpr Box collisionbox{{-1, -0.3, -1}, {1, 1.3, 1}};
constexpr double visual_size = 10;
constexpr SpawnerDefinition::Heights heights_above_ground{.min = 15, .max = 35};

MobPrototype dragon() {
    return {.name = "dragon",
            .modname = "dragon",
            .generic = {.base_health = 5,
                        .kill_result = {"drosk_materials:life_energy 9"},
                        .armor_groups = {{"fleshy", 85}},
                        .population_density = 150},
            .movement = {.min_accel = 0.5,
                         .max_accel = 1,
                         .max_speed = 2,
                         .pattern = MovementPattern::flight_pattern1,
                         .canfly = true},
            .combat = {.attack_hostile_mobs = true,
                       .melee = {.maxdamage = 5, .range = 4, .speed = 1, .weapon_damage_groups = {"fleshy"}}},
            .sound = {.random = random_sound("drag")},
            .animation = {{"attack", {110, 140}}, {"fly", {120, 210}}}};
}

}  // namespace

// The prototype is built in the initialiser list, since it is constant and the body already needs
// it.
Dragon::Dragon(Engine& engine, MobFramework& framework, Translation* translation)
    : dragon_prototype(flyer(dragon(), collisionbox, visual_size, translation)) {
    load_flyer(engine, framework, dragon_prototype, heights_above_ground,
               {.spawn_interval = 120, .spawns_per_interval = 4});
}

}  // namespace ostwyn::dragon
