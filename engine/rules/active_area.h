#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace ostwyn {

class Objects;

/// Blocks within this many of a player's block are active.
inline constexpr int active_range = 3;

/// The blocks in which entities step, and timers and periodic actions run.
class ActiveArea {
public:
    /// Follows the players. Gives the blocks that have just become active.
    std::vector<Pos> update(const Objects& objects);

    bool contains(Pos block) const;
    /// In an order that depends on nothing but what happened in the game. They need not all be loaded yet.
    const std::vector<Pos>& blocks() const;
};

}  // namespace ostwyn
