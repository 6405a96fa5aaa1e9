#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mods/support/mob_framework/mob_framework.h"

// What the seven creatures of the outside mob framework have in common. This is no package of its own.
namespace ostwyn::prototypes {

using mob_framework::ConditionType;
using mob_framework::MobEnvironment;
using mob_framework::MobFramework;
using mob_framework::MobPrototype;
using mob_framework::MovementGenerator;
using mob_framework::MovementPattern;
using mob_framework::SpawnerDefinition;

/// The optional translation package.
class Translation : public Package {
public:
    using Getter = std::function<std::string(std::string_view text)>;

    virtual Getter getter(std::string_view package_name) = 0;
};

/// The prototype with what every walker has: its description, its look in this box, and the states "default",
/// "combat", "walking" and "running" ahead of any of its own.
MobPrototype walker(MobPrototype prototype, const Box& collisionbox, Translation* translation);
/// The same for a flyer, which also gets its factions and its environment.
MobPrototype flyer(MobPrototype prototype, const Box& collisionbox, double visual_size,
                   Translation* translation);

MobPrototype::RandomSound random_sound(std::string name, double max_hear_distance = 10);

inline constexpr mob_framework::LightCondition darkness{ConditionType::CURRENT_MAX, 2, 6};
SpawnerDefinition cave_spawner(double spawn_interval);
SpawnerDefinition meadow_spawner(const MobFramework& framework, const MobPrototype& prototype,
                                 double spawn_interval);

/// Registers the spawner, with the creature's name, media and box, and adds the creature.
void load_walker(MobFramework& framework, const MobPrototype& prototype, SpawnerDefinition spawner);
/// The same for a flyer that keeps between these heights above the ground.
void load_flyer(Engine& engine, MobFramework& framework, const MobPrototype& prototype,
                SpawnerDefinition::Heights heights, SpawnerDefinition spawner);

}  // namespace ostwyn::prototypes
