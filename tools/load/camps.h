#pragma once

#include <vector>

#include "engine/engine.h"

namespace ostwyn::load {

inline constexpr int players_per_camp = 2, creatures_per_player = 10, furnaces_per_camp = 5;

/// The busy world: camps in a square grid on natural terrain. Each has a team with its players, its flag and
/// its furnaces, and just beyond its land a turret of their enemies.
class Camps {
public:
    Camps(Engine& engine, int count, int width);

    /// Makes up for the creatures that have died or wandered out of the active area.
    void replenish_creatures();

    // Of those in the active area.
    int creatures() const;
    int burning_furnaces() const { return count_active(furnaces_, "default:furnace_active"); }
    int flags() const;
    int turrets() const;

private:
    void found_camp(int number, Pos centre);
    void build_furnace(Pos pos);
    int count_active(const std::vector<Pos>& places, std::string_view name) const;

    Engine& engine_;
    Random random_{1};
    std::vector<Pos> furnaces_, flags_, turrets_;
};

}  // namespace ostwyn::load
