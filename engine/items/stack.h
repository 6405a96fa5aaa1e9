#pragma once

#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace ostwyn {

inline constexpr int max_wear = 65535;

/// Some of one item. Stacks merge only when name, wear and text agree.
struct ItemStack {
    /// From "lamps:lamp 4"; the count is 1 when left out. A count that is no whole number gives an empty
    /// stack.
    static ItemStack parse(std::string_view stack_text);

    std::string name;
    int count = name.empty() ? 0 : 1;
    int wear = 0;
    /// The item's own metadata: what a book says, how full a bucket is.
    std::string text;

    bool empty() const { return count <= 0 || name.empty(); }
    bool merges_with(const ItemStack& other) const;
    /// The same item in another count.
    ItemStack with_count(int new_count) const;
    /// Splits off up to `wanted` items. A stack that runs out becomes the empty stack.
    ItemStack take(int wanted = 1);
    /// "lamps:lamp 4", without the count when it is 1; empty for an empty stack.
    std::string stack_text() const;

    bool operator==(const ItemStack&) const = default;
};

/// {"name", "count", "wear", "text"}, or nil for an empty stack.
Value to_value(const ItemStack& stack);
/// Also reads a stack's text. What is neither gives an empty stack.
ItemStack stack_from(const Value& value);

}  // namespace ostwyn
