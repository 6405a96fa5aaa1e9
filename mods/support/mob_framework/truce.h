#pragma once

#include <map>
#include <optional>

#include "engine/engine.h"

namespace ostwyn::mob_framework {

/// Keeps wild creatures from killing a player over and over: unless provoked, they spare one who has just
/// respawned and, by day, one who is near the spawn point.
class Truce {
public:
    explicit Truce(Engine& engine);
    Truce(const Truce&) = delete;
    Truce& operator=(const Truce&) = delete;

    bool covers(const Player& player);

private:
    Vec3 spawn_point();

    Engine& engine_;
    /// The game time until which each respawned player is left alone.
    std::map<ObjectId, double> spared_until_;
    std::optional<Vec3> spawn_point_;
};

}  // namespace ostwyn::mob_framework
