#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/actions/detached_inventories.h"
#include "engine/actions/screens.h"
#include "engine/items/recipes.h"

namespace ostwyn {

/// One slot as a screen names it, counted from 0.
struct SlotRef {
    ui::InventoryRef inventory;
    std::string list;
    int slot = 0;
};

/// Players' moving of items between slots, and crafting. A player touches only their own carried items and
/// crafting grid, and the slots that their open screen shows.
class Transfers {
public:
    Transfers(const Items& items, const Recipes& recipes, Map& map, Screens& screens,
              DetachedInventories& detached, DroppedItems& dropped_items, Log& log)
        : items_(items),
          recipes_(recipes),
          map_(map),
          screens_(screens),
          detached_(detached),
          dropped_items_(dropped_items),
          log_(log) {}

    /// Moves up to `count` items, or the whole stack. A whole stack changes places with one that it cannot
    /// join. A take from `craft_result` crafts once.
    void move(const Player& player, const SlotRef& from, const SlotRef& to, std::optional<int> count);

    /// The inventory that a grid on the player's open screen shows, or null.
    const Inventory* shown(const Player& player, const ui::InventoryRef& inventory);
    /// Brings `craft_result` up to date with the grid.
    void show_craft_result(const Player& player);

private:
    struct End;

    std::optional<End> locate(const Player& player, ui::InventoryRef inventory);
    std::optional<End> reach(const Player& player, const SlotRef& slot);
    int allowed(const Player& player, const End& from, const End& to, const ItemStack& stack);
    void notify(const Player& player, const End& from, const End& to, const ItemStack& stack);
    void shift(const Player& player, const End& from, const End& to, ItemStack wanted);
    void exchange(const Player& player, const End& from, const End& to);
    void craft(const Player& player, const End& from, const End& to);
    int room_for(const ItemStack& stack, const End& to) const;

    const Items& items_;
    const Recipes& recipes_;
    Map& map_;
    Screens& screens_;
    DetachedInventories& detached_;
    DroppedItems& dropped_items_;
    Log& log_;
};

}  // namespace ostwyn
