/*
 * Turns stacks into text or a `Value` and back, and splits them; a count below 1 passed to
 * `with_count` comes out as the empty stack.
 */
#include "engine/items/stack.h"

#include <algorithm>

#include "engine/core/text.h"

namespace ostwyn {

ItemStack ItemStack::parse(std::string_view stack_text) {
    stack_text = trim(stack_text);
    // "lamps:lamp 4" is cut at its first blank into the name and 4. A lone name keeps the default
    // count of 1, or 0 when it is empty.
    const auto blank = stack_text.find(' ');
    const ItemStack one{std::string(stack_text.substr(0, blank))};
    return blank == stack_text.npos ? one
                                    : one.with_count(parse_whole(trim(stack_text.substr(blank))).value_or(0));
}

bool ItemStack::merges_with(const ItemStack& other) const {
    return name == other.name && wear == other.wear && text == other.text;
}

ItemStack ItemStack::with_count(int new_count) const {
    if (new_count <= 0 || name.empty()) return {};
    return {name, new_count, wear, text};
}

// With 5 held and 8 wanted, 5 are handed out and the rest is reset, so no name or wear lingers. A
// `wanted` of 0 or less takes nothing.
ItemStack ItemStack::take(int wanted) {
    ItemStack taken = with_count(std::min(wanted, count));
    count -= taken.count;
    if (empty()) *this = {};
    return taken;
}

std::string ItemStack::stack_text() const {
    if (empty()) return "";
    return count == 1 ? name : concat(name, " ", count);
}

Value to_value(const ItemStack& stack) {
    if (stack.empty()) return {};
    return Value::Table{
        {"name", stack.name}, {"count", stack.count}, {"wear", stack.wear}, {"text", stack.text}};
}

ItemStack stack_from(const Value& value) {
    if (const auto stack_text = value.text()) return ItemStack::parse(*stack_text);
    const ItemStack one{.name = value["name"].text().value_or(""),
                        .wear = std::clamp(value["wear"].whole().value_or(0), 0, max_wear),
                        .text = value["text"].text().value_or("")};
    // An absent count means 1, but one that is not whole becomes 0 and so the empty stack.
    return one.with_count(value["count"].is_nil() ? 1 : value["count"].whole().value_or(0));
}

}  // namespace ostwyn
