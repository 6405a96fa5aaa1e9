#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/map/node.h"
#include "engine/objects/object.h"

// The records with which a package describes its creatures. Speeds are in nodes per second, distances in
// nodes and times in seconds.
namespace ostwyn::creatures {

enum class MobType {
    animal,
    /// Attacks players, and is removed while `only_peaceful_mobs` is on.
    monster,
    /// Attacks players, turns to those who come near, and never despawns.
    npc,
    /// An animal that others attack as they would a player.
    badp,
    /// An animal that only monsters with `attacks_monsters` hunt.
    barbarian,
};

enum class AttackType {
    /// Stands and faces its target.
    stare,
    /// Chases and punches its target.
    dogfight,
};

/// A creature drawn from the side has a quarter turn added to its yaw.
enum class DrawType { front, side };

struct MobDrop {
    std::string name;
    /// One in this many.
    int chance = 1;
    int min = 1, max = 1;
};

/// An animation whose frames or speed are missing is never shown.
struct MobAnimation {
    /// Frames per second.
    std::optional<double> speed_normal, speed_run;
    std::optional<FrameRange> stand, walk, run, punch;
};

struct MobSounds {
    std::string random, attack;
};

struct MobDef {
    MobType type = MobType::animal;
    /// The HP at the world's origin.
    double hp_min = 5;
    /// Required. No cap, but the HP added for each long way from the origin: see `hp_at`.
    std::optional<double> hp_max;
    /// The share of a "fleshy" punch that it takes, in percent.
    int armor = 0;

    Box collisionbox = full_cell;
    Visual visual = Visual::sprite;
    Vec2 visual_size{1, 1};
    std::string mesh;
    std::vector<std::string> textures;
    DrawType drawtype = DrawType::front;
    bool makes_footstep_sound = false;
    MobSounds sounds;

    /// Required for monsters and npcs. A kind without it never follows.
    std::optional<double> view_range;
    /// Required.
    std::optional<double> walk_velocity;
    /// Required for a dogfight.
    std::optional<double> run_velocity;
    /// The percentage of decisions at which a standing creature sets off.
    int walk_chance = 50;
    /// Whether it jumps when it is stuck.
    bool jump = false;
    /// It follows a player who wields this item.
    std::string follow;

    AttackType attack_type = AttackType::stare;
    double damage = 0;
    bool attacks_monsters = false;

    /// The HP lost about once a second.
    double water_damage = 0, lava_damage = 0, light_damage = 0;
    /// The pause and the speed that a punch of full strength gives it.
    double recovery_time = 0.5, knock_back = 3;
    double blood_offset = 0;
    /// Any amount above 0 shows the same five drops.
    int blood_amount = 5;
    std::string blood_texture = "default_dirt.png";

    MobAnimation animation;
    /// Required, though it may be empty. Only a player's killing punch yields them.
    std::optional<std::vector<MobDrop>> drops;

    // Kept with the kind for other packages. The framework reads none of these: every creature is hurt by a
    // fall.
    bool fall_damage = true, group_attack = false, passive = false;
    double step = 0, fov = 120;
    Value rewards;
};

/// Adds what all monsters have in common: they are models with footsteps that chase and punch.
MobDef monster(MobDef own);

/// Throws a std::invalid_argument that names the kind and the field that is missing or unsound.
void check_definition(std::string_view name, const MobDef& def);

/// The horizontal distance, rounded down.
int get_distance(Vec3 a, Vec3 b);

/// `hp_min`, and `hp_max` more for every `nodes_per_share` between the place and the world's origin.
int hp_at(const MobDef& def, Vec3 place, double nodes_per_share);

/// Where and how often creatures of a kind appear. All bounds are included.
struct SpawnRule {
    struct Distances {
        int x = 0, z = 0;
    };

    /// The ground: identifiers and group entries.
    std::vector<std::string> nodes;
    /// Of the cell above the ground.
    int max_light = 0, min_light = 0;
    /// Every ten seconds, one ground node in this many is tried.
    int chance = 1;
    /// The most objects that may be around already.
    int active_object_count = 0;
    /// Of the cell above the ground.
    int max_height = 0;
    /// From the origin, along each axis.
    Distances min_dist{-1, -1}, max_dist{33000, 33000};
    /// A last test of the package's own.
    std::function<bool(Pos place, const Node& ground)> spawn_func;
};

/// Monsters appear at any height, where at most two objects are around, and in any light unless it is
/// bounded.
SpawnRule monster_spawn(std::vector<std::string> nodes, int chance, int max_light = 18);

}  // namespace ostwyn::creatures
