#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace ostwyn::inventory_buttons {

/// Keeps the main inventory page, with buttons that lead to other packages' pages. In creative mode the
/// creative page is the main page, and the buttons are laid onto that.
class InventoryButtons : public Package {
public:
    explicit InventoryButtons(Engine& engine);

    /// Lasts until the player leaves. A press arrives as a submission that carries the field `name`.
    void add_button(const Player& player, std::string name, std::string label);
    /// Shows another page in place of the main one, until a submission carries the field `main`.
    void set_page(const Player& player, ui::Screen page) const {
        player.set_inventory_screen(std::move(page));
    }

private:
    struct Button {
        std::string name, label;
    };

    bool uses_creative_page() const;
    void show_main_page(const Player& player);

    Engine& engine_;
    std::map<ObjectId, std::vector<Button>> buttons_;
};

}  // namespace ostwyn::inventory_buttons
