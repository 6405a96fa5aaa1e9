/*
 * Keeps named inventories in two stores: one map that all players share, and one list of entries
 * that each belong to a viewer. A lookup tries the viewer's own entries before the shared ones.
 * Personal entries end through a single function, which first returns the viewer's belongings, so
 * replacing, removing and leaving all treat them alike.
 */
#include "engine/actions/detached_inventories.h"

namespace ostwyn {
namespace {

// Gives copies and leaves the inventory as it was, which lets the same function serve both saving
// and handing back.
std::vector<ItemStack> belongings_in(const DetachedInventory& detached) {
    std::vector<ItemStack> stacks;
    for (const std::string& list : detached.belongings)
        for (const ItemStack& stack : detached.inventory[list].stacks())
            if (!stack.empty()) stacks.push_back(stack);
    return stacks;
}

}  // namespace

Inventory& DetachedInventories::create(const std::string& name, InventoryRules rules) {
    auto& content = shared_[name];
    // A new object takes the place of the old one, so whoever still holds the pointer from `find`
    // keeps a valid inventory, though no longer the one that the name leads to.
    content = std::make_shared<DetachedInventory>(DetachedInventory{Inventory(items_), std::move(rules)});
    return content->inventory;
}

Inventory& DetachedInventories::create_for(const Player& viewer, const std::string& name,
                                           InventoryRules rules, std::vector<std::string> belongings) {
    // The old one must end before the new one is added, since the test would match both.
    end_personal(
        [&](const Personal& personal) { return personal.viewer == viewer && personal.name == name; });
    const auto content = std::make_shared<DetachedInventory>(
        DetachedInventory{Inventory(items_), std::move(rules), std::move(belongings)});
    personal_.push_back({viewer, name, content});
    return content->inventory;
}

void DetachedInventories::remove(std::string_view name) {
    shared_.erase(std::string(name));
    end_personal([&](const Personal& personal) { return personal.name == name; });
}

std::shared_ptr<DetachedInventory> DetachedInventories::find(const Player& viewer,
                                                             std::string_view name) const {
    for (const Personal& personal : personal_)
        if (personal.viewer == viewer && personal.name == name) return personal.content;
    const auto found = shared_.find(name);
    return found == shared_.end() ? nullptr : found->second;
}

std::vector<ItemStack> DetachedInventories::belongings_of(const Player& viewer) const {
    std::vector<ItemStack> stacks;
    for (const Personal& personal : personal_)
        if (personal.viewer == viewer)
            for (ItemStack& stack : belongings_in(*personal.content)) stacks.push_back(std::move(stack));
    return stacks;
}

void DetachedInventories::remove_all_for(const Player& viewer) {
    end_personal([&](const Personal& personal) { return personal.viewer == viewer; });
}

void DetachedInventories::end_personal(const std::function<bool(const Personal&)>& ends) {
    // `ends` is asked here and again by the erasure, so it must answer the same both times. The
    // stacks go back first, while the entries that name their owner still exist.
    for (const Personal& personal : personal_) {
        if (!ends(personal)) continue;
        for (ItemStack& stack : belongings_in(*personal.content))
            dropped_items_.give_or_drop(personal.viewer, std::move(stack));
    }
    std::erase_if(personal_, ends);
}

}  // namespace ostwyn
