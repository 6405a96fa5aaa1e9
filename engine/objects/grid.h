#pragma once

#include <utility>
#include <vector>

#include "engine/core/sparse_grid.h"

namespace ostwyn {

struct ObjectState;

/// The live objects by the map block that holds their position.
class Grid {
public:
    using Members = std::vector<ObjectState*>;

    void insert(ObjectState& object);
    void erase(ObjectState& object);
    void move(ObjectState& object, Vec3 to);
    /// Notes the object's block among those that have had arrivals.
    void revisit(const ObjectState& object);
    /// The blocks that objects have entered since the last call, by being added or by moving, with those that
    /// were revisited. Some may come more than once.
    std::vector<Pos> take_arrivals() { return std::exchange(arrivals_, {}); }

    /// In no particular order.
    void for_each_in(const Area& blocks, auto&& visit) const {
        occupied_.for_each_in(blocks, [&](Pos /*block*/, const Members& members) {
            for (ObjectState* member : members) visit(*member);
        });
    }

private:
    void note_arrival(Pos block);

    SparseGrid<Members, 2> occupied_;
    std::vector<Pos> arrivals_;
    /// The length at which `arrivals_` is next rid of repeats, so that it stays short when nobody asks.
    std::size_t arrivals_checked_at_ = 1024;
};

}  // namespace ostwyn
