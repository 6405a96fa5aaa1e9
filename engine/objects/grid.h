#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/geometry.h"

namespace ostwyn {

struct ObjectState;

/// The live objects by the map block that holds their position.
class Grid {
public:
    using Members = std::vector<ObjectState*>;

    void insert(ObjectState& object);
    void erase(ObjectState& object);
    void move(ObjectState& object, Vec3 to);

    /// In no particular order.
    void for_each_in(const Area& blocks, auto&& visit) const {
        if (blocks.volume() > std::ssize(occupied_)) {
            for (const auto& [block, members] : occupied_)
                if (blocks.contains(block))
                    for (ObjectState* member : members) visit(*member);
            return;
        }
        for (const Pos block : blocks)
            if (const auto found = occupied_.find(block); found != occupied_.end())
                for (ObjectState* member : found->second) visit(*member);
    }

    const std::unordered_map<Pos, Members, PosHash>& occupied() const { return occupied_; }

private:
    std::unordered_map<Pos, Members, PosHash> occupied_;
};

}  // namespace ostwyn
