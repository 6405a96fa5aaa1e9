#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace ostwyn::money {

/// What one trade moves: so many of one item.
struct Batch {
    std::string item;
    /// As it was typed at set-up.
    std::string amount;

    bool is_valid(const Items& items) const;
    /// The amount rounded down. One too large to count stays too large for any inventory.
    int count() const;
    /// "5 default:wood"
    std::string text() const { return concat(amount, " ", item); }
};

/// One side of a trade: a customer's carried items, a shop's stock, or the bottomless store of an admin shop.
/// The very stacks change hands, so that a shop neither repairs tools nor blanks books.
class Goods {
public:
    explicit Goods(InventoryList& list) : list_(&list) {}
    static Goods bottomless() { return {}; }

    bool holds(const Batch& batch) const;
    /// Whether the stacks that the giver would hand over fit in here.
    bool has_room_for(const Batch& batch, const Goods& giver) const;
    std::vector<ItemStack> remove(const Batch& batch) const;
    /// Only for stacks that it has room for.
    void add(const std::vector<ItemStack>& stacks) const;

private:
    Goods() = default;

    std::vector<ItemStack> peek(const Batch& batch) const;

    InventoryList* list_ = nullptr;
};

}  // namespace ostwyn::money
