/*
 * Keeps at most one open screen for each player and routes what the player sends back. A named
 * screen is stored as given, while a node's is read from its metadata by open_screen, through
 * which submit and close also go. Pointers from open_screen point into the stored entry and die
 * when it is erased.
 */
#include "engine/actions/screens.h"

#include <algorithm>

namespace ostwyn {
namespace {

void fill_fields(ui::Screen& screen, const Metadata& meta) {
    for (ui::Element& element : screen.elements)
        if (auto* field = std::get_if<ui::TextField>(&element); field != nullptr && !field->text_from.empty())
            field->text = meta.text(field->text_from);
}

// The button must be marked as an exit and be named among the submitted fields.
bool presses_exit_button(const ui::Screen& screen, const ui::Fields& fields) {
    return std::ranges::any_of(screen.all<ui::Button>(), [&](const ui::Button& button) {
        return button.exit && fields.contains(button.name);
    });
}

}  // namespace

void Screens::show(const Player& player, std::string name, ui::Screen screen) {
    if (!player || player.is_dead()) return;
    open_[player.id()] = {
        .open = {.serial = ++last_serial_, .name = std::move(name), .screen = std::move(screen)}};
}

bool Screens::show_node_screen(const Player& player, Pos pos) {
    const Metadata* meta = map_.find_meta(pos);
    // Checked before the entry is replaced, so a failed call leaves the player's present screen
    // open.
    if (!player || meta == nullptr || !meta->node_screen()) return false;
    // `source` starts empty, so the open_screen call below is sure to read and fill the screen.
    open_[player.id()] = {.open = {.serial = ++last_serial_, .node = pos}};
    return open_screen(player) != nullptr;
}

const OpenScreen* Screens::open_screen(const Player& player) {
    const auto found = open_.find(player.id());
    if (found == open_.end()) return nullptr;
    auto& [open, source] = found->second;
    if (!open.node) return &open;

    const Metadata* meta = map_.find_meta(*open.node);
    const std::string stored = meta != nullptr ? meta->text("node_screen") : "";
    // Unchanged text means that the screen read earlier still serves, without parsing it again.
    if (!stored.empty() && stored == source) return &open;

    // Empty text also covers missing metadata, so `meta` is not null where it is used.
    auto screen = stored.empty() ? std::nullopt : meta->node_screen();
    if (!screen) {
        open_.erase(found);
        return nullptr;
    }
    fill_fields(*screen, *meta);
    // The serial stays the same, as this is still the same opening.
    open.screen = std::move(*screen);
    source = stored;
    return &open;
}

void Screens::submit(const Player& player, const ui::Fields& fields, bool exit) {
    const OpenScreen* open = open_screen(player);
    // With nothing open this is the inventory screen, which goes out with an empty name.
    if (open == nullptr) return on_submit.fire(log_, {.player = player, .fields = fields});

    // Copied because dismiss erases the entry that `open` points to.
    const std::string name = open->name;
    const std::optional<Pos> node = open->node;
    if (exit || presses_exit_button(open->screen, fields)) dismiss(player);

    if (!node) return on_submit.fire(log_, {.player = player, .screen_name = name, .fields = fields});
    const ItemDef& kind = map_.kind(*node);
    if (kind.on_submit) log_.guard("on_submit", kind.name, [&] { kind.on_submit(*node, player, fields); });
}

void Screens::close(const Player& player) {
    const OpenScreen* open = open_screen(player);
    const bool of_node = open != nullptr && open->node;
    // Built before dismiss for the same reason: the name is read from the entry about to go.
    const Submission closing{
        .player = player, .screen_name = open != nullptr ? open->name : "", .closed = true};
    dismiss(player);
    // Closing a node's screen is silent, while named screens and the inventory report it.
    if (!of_node) on_submit.fire(log_, closing);
}

}  // namespace ostwyn
