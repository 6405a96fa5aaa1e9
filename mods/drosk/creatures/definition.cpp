/*
 * Supplies the defaults for monsters and their spawning, checks definitions, and works out HP from
 * the distance to the origin. The framework runs check_definition before it stores a kind, so
 * later code can read the required optionals, such as hp_max, without testing them.
 */
#include "mods/drosk/creatures/definition.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/text.h"

namespace ostwyn::creatures {

MobDef monster(MobDef own) {
    // These four fields replace whatever the caller set; the others are kept.
    own.type = MobType::monster;
    own.attack_type = AttackType::dogfight;
    own.visual = Visual::mesh;
    own.makes_footstep_sound = true;
    return own;
}

SpawnRule monster_spawn(std::vector<std::string> nodes, int chance, int max_light) {
    return {.nodes = std::move(nodes),
            .max_light = max_light,
            .min_light = -1,
            .chance = chance,
            .active_object_count = 2,
            .max_height = 31000};
}

void check_definition(std::string_view name, const MobDef& def) {
    const auto require = [&](bool holds, std::string_view what) {
        if (!holds) throw std::invalid_argument(concat("the creature ", name, " needs ", what));
    };
    require(def.hp_max.has_value(), "hp_max");
    require(def.walk_velocity.has_value(), "walk_velocity");
    require(def.drops.has_value(), "drops");
    if (def.type == MobType::monster || def.type == MobType::npc)
        require(def.view_range.has_value(), "view_range");
    if (def.attack_type == AttackType::dogfight) require(def.run_velocity.has_value(), "run_velocity");

    // The list can be read here because a missing one has already thrown. An empty list passes.
    for (const MobDrop& drop : *def.drops) {
        require(drop.chance >= 1, "a chance of at least 1 for " + drop.name);
        require(drop.min <= drop.max, "a min no greater than the max for " + drop.name);
    }
}

int get_distance(Vec3 a, Vec3 b) {
    return static_cast<int>((a - b).horizontal_length());
}

int hp_at(const MobDef& def, Vec3 place, double nodes_per_share) {
    // With hp_min 5, hp_max 20 and 15000 nodes per share, a place 7500 nodes away gives 5 +
    // floor(20 * 7500 / 15000) = 15. Height does not count.
    return static_cast<int>(def.hp_min + std::floor(*def.hp_max * get_distance({}, place) / nodes_per_share));
}

}  // namespace ostwyn::creatures
