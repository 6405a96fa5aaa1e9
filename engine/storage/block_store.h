#pragma once

#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/crew.h"
#include "engine/core/sparse_grid.h"
#include "engine/map/map.h"
#include "engine/storage/block_format.h"
#include "engine/storage/records.h"
#include "engine/terrain/terrain.h"

namespace ostwyn {

/// Brings blocks into the map, from their records or from the terrain generator, and takes out those that
/// nobody has needed for a while.
class BlockStore {
public:
    BlockStore(Records& records, Items& items, Map& map, Terrain& terrain, const Clock& clock, Log& log,
               Crew& crew, bool in_background);

    /// A block that is held stays loaded, once it is. Holds are counted.
    void hold(Pos block);
    void release(Pos block);

    /// Loads or generates these blocks now.
    void load(const Area& blocks);
    /// Sees to it that a block is loaded or on its way. False when too much is on its way already.
    bool request(Pos block);
    /// Lets a bounded amount of what was requested into the map.
    void take_in_requested();
    /// The blocks that have entered the map since the last call.
    std::vector<Pos> take_arrivals() { return std::exchange(arrivals_, {}); }

    /// Unloads a bounded number of blocks, and tells which.
    std::vector<Pos> unload_unneeded();
    void record_changes();

private:
    /// What lies under a block's name.
    struct Reading {
        bool found = false;
        std::optional<BlockRecord> record;
    };

    bool is_settled(Pos block) const { return map_.find_block(block) || unreadable_.contains(block); }
    void load_now(Pos block);
    Reading read(Pos block) const;
    void admit_block(Pos block, const std::function<Reading()>& reading);
    void admit_chunk(Pos place, Chunk chunk);
    std::unique_ptr<Block> generate_anew(Pos block) const;
    void insert(Pos block, std::unique_ptr<Block> content);
    void keep_for_a_while(Pos block);
    void record(Pos block);

    Records& records_;
    Items& items_;
    Map& map_;
    Terrain& terrain_;
    const Clock& clock_;
    Log& log_;
    Crew& crew_;
    bool in_background_;

    using Places = std::unordered_set<Pos, PosHash>;
    Places generated_chunks_, changed_;
    /// The database failed to give these. They stay out of the map, so that nothing overwrites them.
    Places unreadable_;
    std::vector<Pos> arrivals_;

    SparseGrid<int> holds_;
    /// The step until which a block stays without being held. Each has one entry in `reviews_`.
    SparseGrid<std::int64_t> kept_until_;
    struct Review {
        std::int64_t step;
        Pos block;
    };
    std::deque<Review> reviews_;

    std::map<Pos, std::future<Reading>> requested_blocks_;
    std::map<Pos, std::future<Chunk>> requested_chunks_;
    /// Apart, so that stored blocks never queue behind new terrain.
    Workers reader_, generators_;
};

}  // namespace ostwyn
