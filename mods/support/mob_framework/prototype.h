#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

// What a package tells the framework about a creature. Lengths are in nodes and times in seconds.
namespace ostwyn::mob_framework {

struct MobEnvironment {
    struct Surfaces {
        ItemNames good;
    };

    /// What the creature moves in. Ground is whatever is none of these.
    ItemNames media;
    std::optional<Surfaces> surfaces;
    /// The band in which a flyer keeps.
    int min_height_above_ground = 0, max_height_above_ground = 0;
};

enum class MovementGenerator {
    none,
    /// Goes for the enemy, if there is one.
    mgen_path,
    /// Roams by the creature's pattern.
    probab_mov_gen,
};

enum class MovementPattern { run_and_jump_low, stop_and_go, flight_pattern1 };

struct MobSound {
    std::string name;
    double gain = 1;
    double max_hear_distance = default_hear_distance;
};

struct MobAnimation {
    int start_frame = 0, end_frame = 0;
    /// The speed that the stride was drawn for.
    std::optional<double> basevelocity;
};

struct MobState {
    /// For a viewer that cannot draw models.
    struct Graphics {
        Vec2 sprite_scale, sprite_div;
        double visible_height = 1;
        std::optional<double> visible_width;
    };
    struct Graphics3d {
        Visual visual = Visual::mesh;
        std::string mesh;
        std::vector<std::string> textures;
        Box collisionbox;
        Vec3 visual_size;
    };

    std::string name;
    MovementGenerator movgen = MovementGenerator::none;
    double typical_state_time = 0;
    /// Of being drawn as the next state. What the chances leave over goes to the first state.
    double chance = 0;
    std::string animation;
    /// Played once, as the state begins.
    MobSound sound;
    // Only the first state has these.
    Graphics graphics;
    Graphics3d graphics_3d;
};

struct MobPrototype {
    /// Members of one faction leave each other alone.
    struct Factions {
        std::vector<std::string> member;
    };
    struct Generic {
        std::string description;
        int base_health = 1;
        /// Stack texts.
        std::vector<std::string> kill_result;
        Groups armor_groups, groups;
        std::string envid;
        /// The distance within which only a few of the kind spawn.
        double population_density = 0;
    };
    struct Movement {
        double min_accel = 0, max_accel = 0, min_speed = 0, max_speed = 0;
        MovementPattern pattern = MovementPattern::stop_and_go;
        bool canfly = false;
        /// Multiplies the acceleration in a chase.
        double follow_speedup = 1;
    };
    struct Melee {
        /// A hit does from 1 to this much.
        int maxdamage = 1;
        double range = 1;
        /// The least time between two hits.
        double speed = 1;
        /// Without any, a hit does fleshy damage.
        std::vector<std::string> weapon_damage_groups;
    };
    struct Distance {
        /// An entity kind whose behaviour is a `Dart`.
        std::string attack;
        double range = 0, min_range = 0;
        /// The least time between two darts.
        double speed = 1;
    };
    struct SelfDestruct {
        double damage = 0, range = 0, node_damage_range = 0;
        /// Runs from when the enemy is first within `range`.
        double delay = 0;
    };
    struct Combat {
        /// This is what makes a creature hostile.
        bool starts_attack = false;
        bool sun_sensitive = false;
        bool attack_hostile_mobs = false;
        /// The chance that it turns on whoever hits it.
        double angryness = 0;
        Melee melee;
        std::optional<Distance> distance;
        std::optional<SelfDestruct> self_destruct;
    };
    /// Has its chance once in every `min_delta`.
    struct RandomSound {
        MobSound sound;
        double min_delta = 0, chance = 0;
    };
    struct Sounds {
        std::optional<RandomSound> random;
        MobSound die, melee;
    };

    std::string name, modname;
    Factions factions;
    Generic generic;
    Movement movement;
    Combat combat;
    Sounds sound;
    std::map<std::string, MobAnimation, std::less<>> animation;
    /// The first is the one to begin with. The one named "combat" holds during a fight.
    std::vector<MobState> states;

    std::string entity_name() const { return concat(modname, ":", name); }
    const MobState::Graphics3d& look() const { return states.at(0).graphics_3d; }
};

}  // namespace ostwyn::mob_framework
