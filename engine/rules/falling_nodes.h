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
    /// Whether an attached node would have its hold in this cell. Other kinds need none.
    bool has_hold(Pos pos, const Node& node) const;

private:
    class Falling;

    bool carries(Pos pos, const ItemDef& load) const;
    /// True when the node went.
    bool release_if_loose(Pos pos);
    void start_fall(Pos pos, const Node& node, Value metadata);
    void land(Pos pos, const Node& node, const Value& metadata);
    void drop(Pos pos, const Node& node);

    Items& items_;
    Map& map_;
    Objects& objects_;
    DroppedItems& dropped_items_;
    Random& random_;
};

}  // namespace ostwyn
