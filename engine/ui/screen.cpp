/*
 * Builds the slot grids that show a viewer's own lists and picks values out of a submission. The
 * grids leave the inventory at its default, which is the viewer's.
 */
#include "engine/ui/screen.h"

#include "engine/core/text.h"

namespace ostwyn::ui {

Slots carried_items(Vec2 at) {
    return {.at = at, .list = "main", .columns = 8, .rows = 4};
}

Slots crafting_grid(Vec2 at) {
    return {.at = at, .list = "craft", .columns = 3, .rows = 3};
}

Slots crafting_result(Vec2 at) {
    return {.at = at, .list = "craft_result"};
}

std::optional<std::string> Fields::get(std::string_view name) const {
    const auto found = find(name);
    if (found == end()) return std::nullopt;
    return found->second;
}

std::optional<int> Fields::row(std::string_view name) const {
    constexpr std::string_view digits = "0123456789";
    const std::string value = text(name);
    const auto first = value.find_first_of(digits);
    if (first == value.npos) return std::nullopt;
    // For "CHG:12" the digits start at 4 and none but digits follow, so the search gives npos; the
    // length is then far too large and `substr` cuts it to "12".
    return parse_whole(value.substr(first, value.find_first_not_of(digits, first) - first));
}

std::vector<std::string> Fields::names_after(std::string_view prefix) const {
    std::vector<std::string> rests;
    for (const auto& [name, value] : *this)
        if (const auto rest = after_prefix(name, prefix)) rests.emplace_back(*rest);
    return rests;
}

}  // namespace ostwyn::ui
