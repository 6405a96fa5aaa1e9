#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "mods/support/mob_framework/prototype.h"
#include "mods/support/mob_framework/spawner_definition.h"
#include "mods/support/mob_framework/truce.h"

namespace ostwyn::mob_framework {

/// Takes the place of a spawner entity from an older world. Spawners need no entity now, so it does nothing.
inline constexpr std::string_view compatibility_spawner = "mob_framework:compatibility_spawner";

/// What a distance attack launches.
class Dart : public Entity {
public:
    /// Nodes per second.
    virtual double velocity() const = 0;
    /// Downwards, in nodes per second squared.
    virtual double gravity() const = 0;

    Object owner;
};

/// A creature's prototype, with its environment as it stood when the creature was added.
struct MobKind {
    MobPrototype prototype;
    MobEnvironment environment;
};

/// Spawns and drives the creatures that other packages describe.
class MobFramework : public Package {
public:
    class Environments {
    public:
        /// Replaces an earlier one of that name.
        void register_(std::string name, MobEnvironment environment);

    private:
        friend class MobFramework;

        std::map<std::string, MobEnvironment, std::less<>> by_name_;
    };

    explicit MobFramework(Engine& engine);

    Environments environment;
    /// Throws for a name that is not registered.
    const MobEnvironment& environment_by_name(std::string_view name) const;

    void spawner_register(std::string name, std::string entity_name, SpawnerDefinition definition);
    /// The same for a creature that another framework drives.
    void register_(std::string name, const SpawnerDefinition& definition);

    void add_mob(MobPrototype prototype);
    /// Null for an entity kind that was not added here.
    const MobPrototype* find_prototype(std::string_view entity_name) const;

    double get_current_time() const { return engine_.clock.game_time(); }
    /// Punches every object within the radius in the name of the owner, which may be a false handle.
    void do_area_damage(Vec3 position, const Object& owner, const Damage& damage_groups, double radius) const;

private:
    void run_spawners();
    void populate(const NewChunk& chunk);

    Engine& engine_;
    Truce truce_;
    std::map<std::string, MobKind, std::less<>> kinds_;
    std::map<std::string, SpawnerDefinition, std::less<>> spawners_;
};

}  // namespace ostwyn::mob_framework
