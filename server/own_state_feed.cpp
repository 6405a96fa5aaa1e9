/*
 * Holds a copy of what the player was last told of their own state and sends a message only where
 * the current state differs. `prepare` comes first, as it brings the craft result up to date
 * before the inventory is compared. `update` renews the copies, writes to the outbox and notes
 * which screens and HUD are new; `check_media` afterwards takes those notes and has the new ones
 * checked.
 */
#include "server/own_state_feed.h"

#include <algorithm>
#include <span>

#include "server/messages.h"

namespace ostwyn {
namespace {

/// False when `sent` was up to date already.
template <class T>
bool renew(std::optional<T>& sent, const T& current) {
    // An empty optional equals no value, so the first call always reports a change.
    if (sent == current) return false;
    sent = current;
    return true;
}

// The part of a list that a grid shows, as a view into the live inventory that must be used before
// the inventory changes. It is empty without an inventory.
std::span<const ItemStack> shown_by(const ui::Slots& grid, const Inventory* inventory) {
    if (!inventory) return {};
    const std::span stacks = (*inventory)[grid.list].stacks();
    const auto within = [&](std::int64_t slot) {
        return std::clamp<std::int64_t>(slot, 0, std::ssize(stacks));
    };
    const auto first = within(grid.start);
    // With 32 stacks, a start of 24 and 8 columns by 2 rows, the end of 40 is cut to 32 and 8
    // stacks are shown. The product is taken in 64 bits so that large grids don't overflow, and
    // the end never falls before the start.
    const auto end = std::max(first, within(grid.start + std::int64_t{grid.columns} * grid.rows));
    return {stacks.begin() + first, stacks.begin() + end};
}

}  // namespace

// Returns false when the open screen belongs to a node, or when the screen in view has a grid on a
// node's inventory. `update_carried` renews the revision later, so here it is still the one last
// handled.
bool OwnStateFeed::prepare() {
    // A package may have changed the crafting grid.
    if (inventory_revision_ != player_.inventory().revision()) engine_.transfers.show_craft_result(player_);

    // A node's screen is read from the map, which keeps a cache of what it looked up last.
    const OpenScreen* open = engine_.screens.open_screen(player_);
    if (open && open->node) return false;
    const ui::Screen& screen = open ? open->screen : player_.inventory_screen();
    return std::ranges::none_of(screen.elements, [](const ui::Element& element) {
        const auto* grid = std::get_if<ui::Slots>(&element);
        return grid && grid->inventory.kind == ui::InventoryRef::Kind::node;
    });
}

// The screens go before the grids: a new screen clears the record of its sent grids, and the first
// call fills `inventory_screen_`, which is dereferenced below. While another screen is open the
// inventory's grids are not compared, so their changes go out once it has closed.
void OwnStateFeed::update() {
    update_vitals();
    update_carried();
    update_hud();
    update_inventory_screen();
    update_open_screen();
    if (open_screen_)
        update_grids(open_screen_->serial, open_screen_->screen, open_grids_);
    else
        update_grids(inventory_serial, *inventory_screen_, inventory_grids_);
}

void OwnStateFeed::check_media() {
    if (std::exchange(hud_is_new_, false)) media_.check(*hud_);
    if (std::exchange(inventory_screen_is_new_, false)) media_.check(*inventory_screen_);
    // The flag is cleared even if the screen has closed since, when there is nothing left to
    // check.
    if (std::exchange(open_screen_is_new_, false) && open_screen_) media_.check(open_screen_->screen);
}

void OwnStateFeed::update_vitals() {
    if (renew(vitals_, {player_.hp(), player_.breath()}))
        outbox_.add(messages::make("vitals", {{"hp", player_.hp()}, {"breath", player_.breath()}}));
}

void OwnStateFeed::update_carried() {
    if (!renew(inventory_revision_, player_.inventory().revision())) return;
    // The revision spares comparing stacks when nothing changed. It may also rise for another
    // list, so the main one is still compared before it is sent.
    if (renew(carried_, player_.main().stacks()))
        outbox_.add(messages::make("carried", {{"stacks", messages::stacks(*carried_)}}));
}

void OwnStateFeed::update_hud() {
    if (!renew(hud_, player_.hud())) return;
    hud_is_new_ = true;
    const auto elements =
        Value::list_of(hud_->elements(), [](const auto& entry) { return to_value(entry.second); });
    outbox_.add(messages::make("hud", {{"elements", elements}, {"built_in", to_value(hud_->built_in)}}));
}

void OwnStateFeed::update_inventory_screen() {
    if (!renew(inventory_screen_, player_.inventory_screen())) return;
    inventory_screen_is_new_ = true;
    inventory_grids_.clear();
    outbox_.add(messages::make("inventory_screen", {{"screen", to_value(*inventory_screen_)}}));
}

void OwnStateFeed::update_open_screen() {
    const OpenScreen* open = engine_.screens.open_screen(player_);
    if (open && renew(open_screen_, *open)) {
        open_screen_is_new_ = true;
        // Forgetting the sent grids makes `update_grids` send each of them again for the new
        // screen.
        open_grids_.clear();
        outbox_.add(messages::make("screen", {{"serial", open->serial}, {"screen", to_value(open->screen)}}));
    } else if (!open && open_screen_) {
        // Sent only when no screen is open any more; one that replaces another is announced by its
        // own message alone. The serial comes from the copy, so the reset must follow.
        outbox_.add(messages::make("screen_closed", {{"serial", open_screen_->serial}}));
        open_screen_.reset();
    }
}

// Grids are known by their index among all the screen's elements, and those that changed share one
// message.
void OwnStateFeed::update_grids(std::uint32_t serial, const ui::Screen& screen, Grids& sent) {
    Value::Table changed;
    for (std::size_t index = 0; index < screen.elements.size(); ++index) {
        const auto* grid = std::get_if<ui::Slots>(&screen.elements[index]);
        if (!grid) continue;
        const auto stacks = shown_by(*grid, engine_.transfers.shown(player_, grid->inventory));
        const auto [known, is_new] = sent.try_emplace(index);
        // A grid not sent before goes out even when it shows no stacks, though its fresh, empty
        // record would compare equal.
        if (!is_new && std::ranges::equal(known->second, stacks)) continue;
        // Copied, because the span looks into an inventory that will change.
        known->second.assign(stacks.begin(), stacks.end());
        changed[std::to_string(index)] = messages::stacks(stacks);
    }
    if (!changed.empty())
        outbox_.add(messages::make("slots", {{"serial", serial}, {"grids", std::move(changed)}}));
}

}  // namespace ostwyn
