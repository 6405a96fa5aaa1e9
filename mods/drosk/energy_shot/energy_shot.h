#pragma once

#include <set>

#include "engine/engine.h"

// What the two energy weapons have in common. This is no package of its own.
namespace ostwyn::energy_shot {

inline constexpr std::string_view globe = "drosk_materials:energy_globe";

/// Harms the objects around a projectile in turn, and removes those that it kills unless they are of its own
/// kind. It stops at the first player and gives false: the projectile must then change no node in this step.
[[nodiscard]] bool sweep(const Objects& objects, const Object& projectile);

/// In whose name a shot changes cells: only those that its shooter could dig, with the hand or with some
/// tool, by the node's groups, its own dig permission and the protection query; an empty cell by the
/// protection query alone. A shooter who has left is nobody, whom the dig permission and the protection query
/// refuse whatever is owned or lies on a team's land.
class Shooter {
public:
    Player player;

    bool may_change(Engine& engine, Pos pos);

private:
    /// Cells refused once, which the shot passes again in later steps without asking anew.
    std::set<Pos> refused_;
    /// The shooter is told why a cell is spared once a shot, not once for each of the hundreds that it
    /// passes.
    bool told_ = false;
};

}  // namespace ostwyn::energy_shot
