/*
 * Keeps stacks in numbered slots and reports real changes upwards. `set` and `add` normalize what
 * comes in, and the changing methods call `changed` only if something differs; the owning
 * inventory then takes a new revision and runs its watcher. Questions such as `has_room_for` and
 * `peek` are answered by trying the change on a copy.
 */
#include "engine/items/inventory.h"

#include <algorithm>
#include <atomic>
#include <ranges>
#include <utility>

#include "engine/items/items.h"

namespace ostwyn {

InventoryList& InventoryList::operator=(const InventoryList& other) {
    // Only the stacks are taken over; the list keeps its own owner. Equal contents,
    // self-assignment included, notify nobody.
    if (stacks_ == other.stacks_) return *this;
    stacks_ = other.stacks_;
    changed();
    return *this;
}

void InventoryList::changed() {
    if (owner_) owner_->changed();
}

void InventoryList::resize(int slots) {
    // A negative size counts as 0. Shrinking drops the stacks in the slots cut off.
    slots = std::max(slots, 0);
    if (slots == size()) return;
    stacks_.resize(slots);
    changed();
}

bool InventoryList::is_empty() const {
    return std::ranges::all_of(stacks_, &ItemStack::empty);
}

ItemStack InventoryList::get(int slot) const {
    return slot >= 0 && slot < size() ? stacks_[slot] : ItemStack();
}

void InventoryList::set(int slot, ItemStack stack) {
    if (slot < 0 || slot >= size()) return;
    // Normalizing comes before the comparison, so that another spelling of the same stack is no
    // change.
    stack = items_->normalized(std::move(stack));
    if (stack == stacks_[slot]) return;
    stacks_[slot] = std::move(stack);
    changed();
}

std::vector<ItemStack> InventoryList::take_all() {
    if (is_empty()) return stacks_;
    // The list keeps its number of slots, all of them empty now.
    auto taken = std::exchange(stacks_, std::vector<ItemStack>(stacks_.size()));
    changed();
    return taken;
}

ItemStack InventoryList::add(ItemStack stack) {
    stack = items_->normalized(std::move(stack));
    const int offered = stack.count, stack_max = items_->kind(stack.name).stack_max;
    // Started stacks are filled before an empty slot is used. With a `stack_max` of 99 and slots
    // of 90 and 0, adding 120 puts 9 in the first and 99 in the second, and returns the remaining
    // 12.
    for (ItemStack& slot : stacks_)
        if (!slot.empty() && slot.merges_with(stack)) slot.count += stack.take(stack_max - slot.count).count;
    for (ItemStack& slot : stacks_)
        if (slot.empty() && !stack.empty()) slot = stack.take(stack_max);
    if (stack.count != offered) changed();
    return stack;
}

bool InventoryList::has_room_for(const ItemStack& stack) const {
    return InventoryList(*this).add(stack).empty();
}

bool InventoryList::has_room_for(const std::vector<ItemStack>& stacks) const {
    // One trial list takes all the stacks in turn, because two that fit singly may compete for the
    // same slot.
    InventoryList trial = *this;
    return std::ranges::all_of(stacks, [&](const ItemStack& stack) { return trial.add(stack).empty(); });
}

std::int64_t InventoryList::count(std::string_view name) const {
    const std::string item = items_->resolve(name);
    std::int64_t total = 0;
    for (const ItemStack& slot : stacks_)
        if (slot.name == item) total += slot.count;
    return total;
}

std::vector<ItemStack> InventoryList::peek(std::string_view name, int wanted) const {
    return InventoryList(*this).remove(name, wanted);
}

std::vector<ItemStack> InventoryList::remove(std::string_view name, int wanted) {
    const std::string item = items_->resolve(name);
    std::vector<ItemStack> taken;
    // Works from the last slot back: 10 wanted from slots of 8 and 5 takes 5, then 5, and leaves 3
    // in the first. The result has one stack for each slot touched, and holds less than `wanted`
    // if the list runs out.
    for (ItemStack& slot : stacks_ | std::views::reverse) {
        if (wanted <= 0) break;
        if (!slot.empty() && slot.name == item) wanted -= taken.emplace_back(slot.take(wanted)).count;
    }
    if (!taken.empty()) changed();
    return taken;
}

Inventory::Inventory(const Items& items) : items_(&items), no_list_(items) {}

// Lists are rebuilt through assignment so that each gets this inventory as its owner. The watcher
// is not copied.
Inventory::Inventory(const Inventory& other) : Inventory(*other.items_) {
    *this = other;
}

Inventory& Inventory::operator=(const Inventory& other) {
    // Lists that `other` lacks take on its `no_list_`; the second loop then adds those missing
    // here. Each list that differs notifies separately, so the watcher can run while the copy is
    // half done.
    for (auto& [name, list] : lists_) list = other[name];
    for (const auto& [name, list] : other.lists_) (*this)[name] = list;
    return *this;
}

InventoryList& Inventory::operator[](std::string_view list) {
    if (const auto found = lists_.find(list); found != lists_.end()) return found->second;
    return lists_.try_emplace(std::string(list), *items_, this).first->second;
}

const InventoryList& Inventory::operator[](std::string_view list) const {
    const auto found = lists_.find(list);
    return found == lists_.end() ? no_list_ : found->second;
}

std::vector<std::string> Inventory::list_names() const {
    std::vector<std::string> names;
    // Looking up an unknown name on a non-const inventory creates a list, so those without slots
    // are passed over.
    for (const auto& [name, list] : lists_)
        if (list.size() > 0) names.push_back(name);
    return names;
}

bool Inventory::is_empty() const {
    return std::ranges::all_of(lists_ | std::views::values, &InventoryList::is_empty);
}

void Inventory::watch(std::function<void()> on_change) {
    on_change_ = std::move(on_change);
}

void Inventory::changed() {
    // Shared by all inventories, so that no two changes get the same revision. Relaxed order
    // suffices, since only uniqueness counts. The revision is set before the watcher runs, which
    // thus sees the new one.
    static std::atomic<std::uint64_t> last_revision{0};
    revision_ = last_revision.fetch_add(1, std::memory_order_relaxed) + 1;
    if (on_change_) on_change_();
}

Value Inventory::to_value() const {
    // The member `to_value` hides the free function, hence the qualified name.
    const auto stack_value = [](const ItemStack& stack) { return ostwyn::to_value(stack); };
    Value::Table table;
    for (const auto& [name, list] : lists_)
        if (list.size() > 0) table.emplace(name, Value::list_of(list.stacks(), stack_value));
    return table;
}

void Inventory::restore(const Value& value) {
    // A list that the value does not mention keeps its slots but ends up empty.
    for (auto& [name, list] : lists_) list.take_all();
    for (const auto& [name, stacks] : value.table()) {
        InventoryList& list = (*this)[name];
        list.resize(static_cast<int>(stacks.list().size()));
        for (int slot = 0; slot < list.size(); ++slot) list.set(slot, stack_from(stacks.list()[slot]));
    }
}

}  // namespace ostwyn
