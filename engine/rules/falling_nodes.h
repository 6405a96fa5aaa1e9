#pragma once

#include <string_view>

#include "engine/core/random.h"
#include "engine/map/map.h"
#include "engine/rules/dropped_items.h"

namespace ostwyn {

/// Nodes of the group `falling_node` fall when nothing carries them, with their metadata; with `float` they
/// rest on liquids. Nodes of the group `attached_node` drop as items when what they stand or hang on is not
/// walkable.
class FallingNodes {
public:
    /// Registers the entity kind "falling_node".
    FallingNodes(Items& items, Map& map, Objects& objects, DroppedItems& dropped_items, Random& random);

    /// Checks the cell and those around it, and in turn the cells around every node that went. Digging and
    /// placing do this themselves.
    void update(Pos pos);
    /// Starts a falling node of that kind, without taking one from the map.
    void spawn(Pos pos, std::string_view name);
    /// Whether a node would have the hold that its kind needs in this cell.
    bool has_hold(Pos pos, const Node& node) const;
};

}  // namespace ostwyn
