#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/items/inventory.h"
#include "engine/items/transfer.h"
#include "engine/rules/dropped_items.h"

namespace ostwyn {

struct DetachedInventory {
    Inventory inventory;
    InventoryRules rules;
    /// The lists whose content is the viewer's own.
    std::vector<std::string> belongings;
};

/// Inventories that belong to no node and no player; screens show them by name. They are not saved.
class DetachedInventories {
public:
    DetachedInventories(const Items& items, DroppedItems& dropped_items)
        : items_(items), dropped_items_(dropped_items) {}

    /// One that all players share. It replaces any of that name.
    Inventory& create(const std::string& name, InventoryRules rules);
    /// One that only this player sees under that name, until they leave; it replaces any that they had. What
    /// lies in the lists named as `belongings` is saved with the player, and goes back to them when the
    /// inventory ends.
    Inventory& create_for(const Player& viewer, const std::string& name, InventoryRules rules,
                          std::vector<std::string> belongings);
    /// Ends every inventory of that name.
    void remove(std::string_view name);

    /// What this viewer sees under the name, or null.
    std::shared_ptr<DetachedInventory> find(const Player& viewer, std::string_view name) const;

    // The rest is for the engine.

    std::vector<ItemStack> belongings_of(const Player& viewer) const;
    void remove_all_for(const Player& viewer);

private:
    struct Personal {
        Player viewer;
        std::string name;
        std::shared_ptr<DetachedInventory> content;
    };

    void end_personal(const std::function<bool(const Personal&)>& ends);

    const Items& items_;
    DroppedItems& dropped_items_;
    std::map<std::string, std::shared_ptr<DetachedInventory>, std::less<>> shared_;
    std::vector<Personal> personal_;
};

}  // namespace ostwyn
