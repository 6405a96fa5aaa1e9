#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/sparse_grid.h"
#include "engine/objects/object.h"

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

    /// Called with each block that has become active, or has ceased to be.
    void watch(std::function<void(Pos block)> watcher);

private:
    struct Claims {
        int players = 0;
        /// The block's place in `blocks_`.
        std::size_t index = 0;
    };

    /// True when nobody claimed the block before.
    bool claim(Pos block);
    void release(Pos block);
    void report(Pos block) const;

    std::map<ObjectId, Area> ranges_;
    SparseGrid<Claims> claims_;
    std::vector<Pos> blocks_;
    std::vector<std::function<void(Pos)>> watchers_;
};

}  // namespace ostwyn
