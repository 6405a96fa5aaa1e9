#pragma once

#include "engine/engine.h"

namespace ostwyn::creative {

/// Creative mode: an inventory page with every item to take and a trash slot, a strong hand, and building
/// that uses nothing up.
class CreativeInventory : public Package {
public:
    explicit CreativeInventory(Engine& engine);

    /// The number of items on offer; 0 until all packages have loaded.
    int creative_inventory_size = 0;

    /// Makes the page that begins at this index of the list the player's inventory screen.
    void set_creative_page(const Player& player, int start, int page_number) const;

private:
    bool is_creative() const { return engine_.config.is_yes("creative_mode"); }
    void create_item_list();
    void create_trash();
    void turn_page(const Player& player, const ui::Fields& fields) const;

    Engine& engine_;
    InventoryList* trash_ = nullptr;
};

}  // namespace ostwyn::creative
