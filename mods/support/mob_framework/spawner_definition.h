#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace ostwyn::mob_framework {

enum class ConditionType {
    MAX,
    MIN,
    /// As MAX, of the light at the time of spawning.
    CURRENT_MAX,
};

struct EntityCondition {
    ConditionType type = ConditionType::MAX;
    /// The kind to count, under either key. Without one, every entity counts.
    std::string entityname, name;
    double distance = 0;
    int threshold = 0;

    const std::string& counted_kind() const { return entityname.empty() ? name : entityname; }
};

struct NodeCondition {
    ConditionType type = ConditionType::MAX;
    ItemNames name;
    int distance = 0, threshold = 0;
};

struct LightCondition {
    ConditionType type = ConditionType::CURRENT_MAX;
    int distance = 0, threshold = 0;
};

struct SpawnerDefinition {
    struct Heights {
        int min = -world_limit, max = world_limit;
    };
    struct Mapgen {
        bool enabled = false;
        /// The places tried for each creature.
        int retries = 0;
        /// The creatures for every hundred new chunks.
        int spawntotal = 0;
    };
    /// The ground is level for so many cells around.
    struct FlatArea {
        int range = 0;
    };
    /// Fractions of the day.
    struct Daytimes {
        double begin = 0, stop = 1;
    };

    std::string spawnee;
    /// The seconds between two turns of the spawner around one player.
    double spawn_interval = 60;
    int spawns_per_interval = 1;
    ItemNames spawn_inside;
    std::vector<EntityCondition> entities_around;
    std::vector<NodeCondition> nodes_around;
    std::vector<LightCondition> light_around;
    Heights absolute_height;
    /// When absent, the creature stands on the ground.
    std::optional<Heights> relative_height;
    Mapgen mapgen;
    FlatArea flat_area;
    Daytimes daytimes;
    /// When empty, any ground will do.
    ItemNames surfaces;
    /// When absent, the box of the spawnee's kind.
    std::optional<Box> collisionbox;
};

}  // namespace ostwyn::mob_framework
