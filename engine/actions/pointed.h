#pragma once

#include <optional>

#include "engine/map/node.h"
#include "engine/objects/player.h"

namespace ostwyn {

struct PointedNode {
    /// The pointed cell.
    Pos under;
    /// The cell in front of the pointed face.
    Pos above;
};

/// What a player points at: a node, an object or nothing.
struct Pointed {
    std::optional<PointedNode> node;
    Object object;
};

/// A player's placing of one node.
struct Placement {
    /// What becomes of the wielded item. Usually one is used up.
    enum class Item { usual, kept, used_up };

    Pos pos;
    Node node;
    Node replaced;
    Player placer;
    /// The node's `after_place` and then the handlers of `on_place` may decide otherwise.
    Item item = Item::usual;
};

}  // namespace ostwyn
