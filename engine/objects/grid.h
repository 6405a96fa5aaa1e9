#pragma once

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

    /// In no particular order. Of a vast area it may also visit objects that lie outside.
    void for_each_in(const Area& blocks, auto&& visit) const {
        const auto visit_all = [&](const Members& members) {
            for (ObjectState* member : members) visit(*member);
        };
        if (blocks.volume() > std::ssize(occupied_) + few_blocks) return occupied_.for_each(visit_all);
        for (const Pos block : blocks)
            if (const Members* members = occupied_.find(block)) visit_all(*members);
    }

private:
    /// An area of so many is never vast.
    static constexpr int few_blocks = 1000;

    SparseGrid<Members, 2> occupied_;
};

}  // namespace ostwyn
