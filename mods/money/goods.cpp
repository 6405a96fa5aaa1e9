/*
 * Turns a typed batch into stacks taken from or put into an inventory. A null list stands for the
 * bottomless store: it holds every batch, has room for all of them, makes up stacks on request and
 * lets added ones vanish.
 */
#include "mods/money/goods.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace ostwyn::money {

bool Batch::is_valid(const Items& items) const {
    return items.find(item) != nullptr && count() >= 1;
}

int Batch::count() const {
    constexpr double most = std::numeric_limits<int>::max();
    // Clamped before the cast, because casting a double beyond int's range is undefined.
    // Unreadable text counts as 0, which is_valid refuses.
    return static_cast<int>(std::clamp(parse_number(amount).value_or(0), 0.0, most));
}

bool Goods::holds(const Batch& batch) const {
    return !list_ || list_->contains(batch.item, batch.count());
}

bool Goods::has_room_for(const Batch& batch, const Goods& giver) const {
    return !list_ || list_->has_room_for(giver.peek(batch));
}

std::vector<ItemStack> Goods::peek(const Batch& batch) const {
    if (list_) return list_->peek(batch.item, batch.count());
    return {ItemStack{batch.item, batch.count()}};
}

std::vector<ItemStack> Goods::remove(const Batch& batch) const {
    return list_ ? list_->remove(batch.item, batch.count()) : peek(batch);
}

void Goods::add(const std::vector<ItemStack>& stacks) const {
    if (!list_) return;
    for (const ItemStack& stack : stacks) std::ignore = list_->add(stack);
}

}  // namespace ostwyn::money
