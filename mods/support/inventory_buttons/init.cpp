#include <algorithm>

#include "mods/support/inventory_buttons/inventory_buttons.h"

namespace ostwyn::inventory_buttons {
namespace {

/// On either main page the carried items fill this many columns at the right, and the buttons stand above the
/// first of them.
constexpr double carried_columns = 8;
constexpr Vec2 button_size{2.6, 0.7};
constexpr double button_pitch = 0.8;

ui::Screen plain_page() {
    ui::Screen page{.size = {carried_columns, 7.5}};
    page.add(ui::carried_items({0, 3.5}));
    page.add(ui::crafting_grid({3, 0}));
    page.add(ui::crafting_result({7, 1}));
    return page;
}

}  // namespace

InventoryButtons::InventoryButtons(Engine& engine) : engine_(engine) {
    engine.players.on_leave.add([this](const Player& player) { buttons_.erase(player.id()); });
    engine.screens.on_submit.add([this](const Submission& submission) {
        // The creative page has just been drawn anew, as it is after every submission.
        if (uses_creative_page() || submission.fields.contains("main")) show_main_page(submission.player);
    });
}

void InventoryButtons::add_button(const Player& player, std::string name, std::string label) {
    buttons_[player.id()].push_back({std::move(name), std::move(label)});
    show_main_page(player);
}

bool InventoryButtons::uses_creative_page() const {
    return engine_.config.is_yes("creative_mode") && engine_.packages.has("creative");
}

void InventoryButtons::show_main_page(const Player& player) {
    ui::Screen page = uses_creative_page() ? player.inventory_screen() : plain_page();
    ui::Rect place{page.size.x - carried_columns, 0, button_size.x, button_size.y};
    for (const auto& [name, label] : buttons_[player.id()]) {
        const ui::Element button = ui::Button{place, name, label};
        if (std::ranges::count(page.elements, button) == 0) page.add(button);
        place.y += button_pitch;
    }
    set_page(player, std::move(page));
}

}  // namespace ostwyn::inventory_buttons
