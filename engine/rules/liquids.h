#pragma once

#include <deque>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/map/map.h"

namespace ostwyn {

/// Lets liquids flow into air and recede. It watches the map, so only cells near a change cost anything.
class Liquids {
public:
    Liquids(Items& items, Map& map);
    Liquids(const Liquids&) = delete;
    Liquids& operator=(const Liquids&) = delete;

    /// Takes up the flow in a block that has become active, where it may have been cut short by unloading. A
    /// block is looked through once while it stays loaded: from then on each change in it or beside it is
    /// followed as it comes, active or not.
    void wake(Pos block);
    /// The block has been unloaded or has arrived anew, so that it is looked through when it next wakes.
    void forget(Pos block);
    void step(double seconds);

private:
    /// A kind's `Liquid` record with its two forms looked up. Kinds with the same flowing form are one
    /// liquid.
    struct Flow {
        Liquid::Kind kind = Liquid::Kind::none;
        KindId source = ignore_id, flowing = ignore_id;
        int range = 0;
        bool renews = false;
        double seconds_per_cell = 0;
    };

    /// Whether a block holds what can flow, and what can be flowed into.
    struct Holdings {
        bool source = false, flowing = false, air = false;

        bool can_change() const { return flowing || air; }
    };

    Flow flow_of(KindId kind);
    Flow look_up_flow(const Liquid& liquid);
    bool is_liquid(Pos pos) const { return items_.traits()[map_.cell(pos).kind].liquid; }

    /// What the cell is to become; nothing when it is at rest.
    std::optional<Cell> next_state(Pos pos);
    Cell fed_state(Pos pos, KindId held);
    int level_given_sideways(Pos from);
    bool renews(Pos pos, const Flow& flow);

    void cell_changed(Pos pos);
    void schedule(Pos pos);
    void schedule_with_outflow(Pos pos);
    Holdings holdings(Pos block);
    /// False when the block and its neighbours were not worth scanning.
    bool scan_block(Pos block);
    void settle(Pos pos);

    Items& items_;
    Map& map_;
    /// By kind.
    std::vector<std::optional<Flow>> flows_;
    double now_ = 0;
    std::multimap<double, Pos> due_;
    std::deque<Pos> woken_;
    /// What `due_` and `woken_` hold, so that neither holds anything twice.
    std::unordered_set<Pos, PosHash> due_cells_, woken_blocks_;
    /// The loaded blocks that have been looked through.
    std::unordered_set<Pos, PosHash> scanned_;
};

}  // namespace ostwyn
