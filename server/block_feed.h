#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/sparse_grid.h"
#include "engine/map/map.h"
#include "server/outbox.h"

namespace ostwyn {

/// Sends each player the blocks around them, nearest first, and from then on what changes in those.
class BlockFeed {
public:
    /// One player's share of the map.
    class View {
    public:
        View(BlockFeed& feed, Outbox& outbox) : feed_(feed), outbox_(outbox) {}
        View(const View&) = delete;
        View& operator=(const View&) = delete;
        ~View();

        /// Sends up to `most` new blocks, and fewer while the connection is behind.
        void update(Vec3 position, int most);
        /// Sends the cell as it is at the end of the step, whatever the player's page took it to be.
        void correct(Pos cell);
        /// Whether the block has not been sent, or may still be on its way.
        bool may_lack(Pos block) const;

    private:
        friend BlockFeed;

        void centre_on(Pos centre);

        BlockFeed& feed_;
        Outbox& outbox_;
        std::optional<Pos> centre_;
        /// With the step in which each was sent.
        SparseGrid<std::int64_t> sent_;
        /// Nearest first.
        std::vector<Pos> wanted_;
        std::vector<Pos> corrections_;
    };

    /// The range is in blocks. The map must not change once the feed is gone.
    BlockFeed(Map& map, const Clock& clock, int range);

    /// Once in each step, before the views are updated.
    void send_changes();

private:
    /// A block that somebody has been sent.
    struct Shown {
        std::vector<View*> views;
        /// Kept for the next viewer; empty once it is out of date.
        std::string record;
        Value::List hovers;
    };
    struct Changes {
        std::vector<Pos> cells;
        bool whole = false, light = false;
    };

    bool is_kept(Pos offset) const;
    void note(const Map::Change& change);
    void send_changes(Pos pos, const Block& block, Changes& changes, Shown& shown);
    void show(Pos pos, const Block& block, View& view);
    void hide(Pos pos, View& view);

    Map& map_;
    const Clock& clock_;
    int range_;
    /// The ways from a player's block to those in view, nearest first.
    std::vector<Pos> offsets_;
    /// The ways to those that a player keeps, once sent.
    std::vector<Pos> kept_offsets_;
    SparseGrid<Shown, 2> shown_;
    std::unordered_map<Pos, Changes, PosHash> changed_;
};

}  // namespace ostwyn
