#pragma once

#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/items/stack.h"

namespace ostwyn {

class Player;

/// A player's moving of items, as one inventory sees it.
struct Transfer {
    enum class Kind { move, put, take };

    Kind kind;
    const Player& player;
    /// The node, for a node's inventory.
    Pos pos;
    /// The list that the items leave; empty for a put.
    std::string from;
    /// The list that the items enter; empty for a take.
    std::string to;
    /// The items asked for and, in the notice, those that went.
    ItemStack stack;
};

/// How a node's or a detached inventory answers players. Exchanging two stacks is a transfer each way, and
/// happens only when both are allowed whole.
struct InventoryRules {
    /// How many of the items may go; all of them when absent.
    std::function<int(const Transfer&)> allow;
    /// The notice, once they have gone.
    std::function<void(const Transfer&)> after;
    /// A take hands out the stack and leaves the slot as it was.
    bool endless = false;
};

}  // namespace ostwyn
