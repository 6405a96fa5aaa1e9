#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "engine/objects/player.h"
#include "engine/storage/block_store.h"

namespace ostwyn {

/// Whether a block that lies so far from a player's own is kept loaded: it is in the active area, or in a
/// ball of `view_range` blocks that is half as high as it is wide.
bool is_kept_loaded(Pos offset, int view_range);

/// Keeps the blocks around the players loaded. A player who stays within one block costs next to nothing.
class Views {
public:
    Views(BlockStore& blocks, int view_range);

    /// Holds and requests what has come into view, nearest first, and releases what has left it.
    void follow(const std::vector<Player>& players);

private:
    struct View {
        Player player;
        Pos centre;
        /// So many of `offsets_` are loaded or on their way.
        std::size_t requested = 0;
        /// Where the view was when it last moved with every offset loaded or on its way. What it reached from
        /// there and reaches still is held, so it needs no asking.
        std::optional<Pos> complete_at;
    };

    bool reaches(Pos offset) const { return is_kept_loaded(offset, range_); }
    void move(View& view, Pos centre);
    void request_missing();
    /// Requests what lies up to that many offsets out. False when the store takes no more.
    bool extend(View& view, std::size_t count);

    BlockStore& blocks_;
    int range_;
    /// The blocks of a view, counted from its centre, nearest first.
    std::vector<Pos> offsets_;
    std::map<ObjectId, View> views_;
};

}  // namespace ostwyn
