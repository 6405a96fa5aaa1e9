/*
 * Stacks in a viewer's slot become plain counts here: take_in checks the stack, book changes the
 * counts and writes the character's file, and only then is the slot emptied. Each viewer's slots
 * are opened once, under a name that all viewers of the character share, and they are removed when
 * the character is deactivated.
 */
#include "mods/kithra/kithra/npcs/keeper.h"

#include <algorithm>
#include <limits>

namespace ostwyn::kithra {

int Keeper::held(std::string_view item) const {
    const auto found = inventory_.find(item);
    return found == inventory_.end() ? 0 : found->second;
}

bool Keeper::can_take_in(const ItemStack& stack) const {
    // Subtracting from the maximum avoids the overflow that adding first could cause: with
    // 2147483600 held, 47 more fit and 48 do not.
    return inventory_.contains(stack.name) && stack.wear == 0 && stack.text.empty() &&
           stack.count <= std::numeric_limits<int>::max() - held(stack.name);
}

bool Keeper::book(const ItemStack& received, const ItemStack& given) {
    // The save is given this object, so the counts must change before it; the copy brings them
    // back if it fails. Both stacks go into one write, so a payment is not stored without the
    // goods given for it.
    Goods before = inventory_;
    if (!given.empty()) inventory_[given.name] -= given.count;
    if (!received.empty()) inventory_[received.name] += received.count;
    if (kithra.save(*this)) return true;
    inventory_ = std::move(before);
    return false;
}

bool Keeper::take_in(InventoryList& slot) {
    const ItemStack stack = slot.get(0);
    if (!can_take_in(stack) || !book(stack, {})) return false;
    slot.set(0, {});
    return true;
}

Inventory* Keeper::slots_of(const Player& viewer) const {
    const auto found = engine.detached.find(viewer, slots_name());
    return found ? &found->inventory : nullptr;
}

void Keeper::open_slots(const Player& viewer, const std::vector<std::string>& lists,
                        std::vector<std::string> belongings, InventoryRules rules) {
    if (slots_of(viewer) != nullptr) return;
    Inventory& slots =
        engine.detached.create_for(viewer, slots_name(), std::move(rules), std::move(belongings));
    for (const std::string& list : lists) slots[list].resize(1);
    has_opened_slots_ = true;
}

ui::Slots Keeper::slot(Vec2 at, std::string list) const {
    return {at, ui::InventoryRef::detached(slots_name()), std::move(list)};
}

std::string Keeper::title_of(const std::string& item) const {
    const ItemDef* kind = engine.items.find(item);
    return kind != nullptr && !kind->description.empty() ? kind->description : item;
}

Value Keeper::stored_metadata() const {
    return Value::Table{{"inventory", Value::Table(inventory_.begin(), inventory_.end())}};
}

void Keeper::restore_metadata(const Value& stored) {
    inventory_.clear();
    // A negative or unreadable count becomes 0, but the item keeps its entry, so can_take_in still
    // accepts it.
    for (const auto& [item, count] : stored["inventory"].table())
        inventory_[item] = std::max(0, count.whole().value_or(0));
}

void Keeper::on_deactivate() {
    Npc::on_deactivate();
    // Otherwise any slots of this name are another copy's.
    if (has_opened_slots_) engine.detached.remove(slots_name());
}

}  // namespace ostwyn::kithra
