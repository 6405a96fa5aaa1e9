#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/actions/pointed.h"
#include "engine/actions/protection.h"
#include "engine/actions/screens.h"
#include "engine/objects/effects.h"
#include "engine/rules/falling_nodes.h"

namespace ostwyn {

/// One drop of a dug node.
struct Yield {
    ItemStack stack;
    /// So many separate items, rather than the one lot that a drop list's text names.
    bool loose = false;
};

/// Digging, placing, clicking and eating, for players' input and for packages that act in a player's name.
class Actions {
public:
    using DropHandler = std::function<void(Pos, const std::vector<Yield>&, const Player& digger)>;

    Actions(Items& items, Map& map, Effects& effects, DroppedItems& dropped_items,
            FallingNodes& falling_nodes, Protection& protection, Screens& screens, Random& random, Log& log);

    /// Asks the node's dig permission and, where there is a digger, the protection query; then removes the
    /// node and delivers the drops. It neither needs nor wears a tool. False when it was refused.
    bool dig(Pos pos, const Player& digger = {});
    /// Digs the node for a player who does not dig it by hand, such as one who dies in its cell: the dig
    /// permission, the node's own dig handling and the drop handler see that player, but the protection query
    /// is not asked and neither the dug sound nor the digging handlers follow. False when it was refused.
    bool dig_for(Pos pos, const Player& player);
    /// The node's dig permission alone.
    bool can_dig(Pos pos, const Player& digger);

    /// The ordinary placing of a node of that kind: into the pointed cell when that is replaceable, else in
    /// front of it. It asks the protection query, chooses param2 unless one is given, and uses up one of the
    /// wielded items unless a handler keeps it. False when nothing was placed.
    bool place(const Player& placer, const PointedNode& at, std::string_view name,
               std::optional<int> param2 = std::nullopt);

    /// Runs the node's right-click action, or opens its `node_screen`. False when it has neither.
    bool right_click(const Player& player, Pos pos);
    void punch(const Player& player, Pos pos);

    /// A food's use action: it takes one item, hands back the replacement and changes the player's health.
    ItemAction eat(int health, std::string replacement = "");
    /// Takes one wielded item. The replacement takes its place, or goes into `main`, or drops.
    void consume_wielded(const Player& player, std::string_view replacement = "");

    /// Delivers what a dug node drops. The engine's own gives it to the digger, or drops it where there is
    /// none.
    DropHandler node_drop_handler;

    Event<Placement&> on_place{"a placing handler"};
    /// Only for digs by a player.
    Event<Pos, const Node&, const Player&> on_dig{"a digging handler"};
    Event<Pos, const Player&> on_punch{"a punching handler"};

private:
    bool dig_node(Pos pos, const Player& digger, bool by_hand);
    void play(Pos pos, const std::optional<Sound>& sound);

    Items& items_;
    Map& map_;
    Effects& effects_;
    DroppedItems& dropped_items_;
    FallingNodes& falling_nodes_;
    Protection& protection_;
    Screens& screens_;
    Random& random_;
    Log& log_;
};

}  // namespace ostwyn
