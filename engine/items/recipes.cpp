/*
 * Keeps recipes in the order of registration and works out what a grid, a cooking source or a fuel
 * turns into. `craft`, `cook` and `burn` go through `use`, which reduces the input to a `Pattern`,
 * tests the recipes of that method with `fits`, picks the best and takes one item from each filled
 * slot. The caller's input stays unchanged, as the work is done on the copy in `Crafted::left`.
 * When no normal recipe gives an output, `craft` tries a tool repair.
 */
#include "engine/items/recipes.h"

#include <algorithm>

#include "engine/items/items.h"

namespace ostwyn {
namespace {

using Method = Recipe::Method;

constexpr int grid_width = 3;

/// A cell that holds something, placed against the top row and the leftmost column that do.
struct Filled {
    int column, row;
    std::string_view name;
};
using Pattern = std::vector<Filled>;

// Slots 4, 5 and 7 of a grid three wide lie at (1,1), (2,1) and (1,2) and come out as (0,0), (1,0)
// and (0,1), so the same shape laid elsewhere gives the same pattern. Names are views into
// `cells`, which must outlive the pattern.
Pattern pattern_of(const auto& cells, int width, auto name_of) {
    Pattern pattern;
    for (int i = 0; i < std::ssize(cells); ++i)
        if (const std::string_view name = name_of(cells[i]); !name.empty())
            pattern.push_back({i % width, i / width, name});
    if (pattern.empty()) return pattern;

    // Cells were visited row by row, so the first has the top row, but any of them may have the
    // leftmost column.
    const int left = std::ranges::min(pattern, {}, &Filled::column).column, top = pattern.front().row;
    for (Filled& cell : pattern) {
        cell.column -= left;
        cell.row -= top;
    }
    return pattern;
}

Pattern pattern_of(const std::vector<ItemStack>& grid) {
    return pattern_of(grid, grid_width, [](const ItemStack& stack) {
        return stack.empty() ? "" : std::string_view(stack.name);
    });
}

/// Gives each laid item an entry of its own. An item that suits several entries may have to make way for a
/// later one that suits only its first choice.
class Pairing {
public:
    Pairing(const Items& items, const Pattern& laid, const Pattern& entries)
        : items_(items), laid_(laid), entries_(entries), holders_(entries.size()) {}

    bool pair_all() {
        return std::ranges::all_of(laid_, [&](const Filled& item) {
            std::vector<bool> tried(entries_.size());
            return pair(item, tried);
        });
    }

private:
    // Lay oak and pine, both in group:wood, against the entries group:wood and oak. Oak takes the
    // first entry. Pine suits only that one, so oak is asked to move, finds the first already
    // tried and takes the second, and pine gets the first. `tried` also ends the recursion, as no
    // entry is visited twice in one search.
    bool pair(const Filled& item, std::vector<bool>& tried) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (tried[i] || !items_.matches(item.name, entries_[i].name)) continue;
            tried[i] = true;
            if (holders_[i] && !pair(*holders_[i], tried)) continue;
            holders_[i] = &item;
            return true;
        }
        return false;
    }

    const Items& items_;
    const Pattern &laid_, &entries_;
    std::vector<const Filled*> holders_;
};

bool fits(const Items& items, const Pattern& laid, const Recipe& recipe) {
    // With equal counts, pairing every laid item also uses up every entry, so neither side has
    // leftovers.
    if (std::ssize(recipe.items) - std::ranges::count(recipe.items, "") != std::ssize(laid)) return false;
    // A shapeless recipe's width of 0 would divide by zero in `pattern_of`; `Pairing` ignores the
    // positions that 1 gives instead.
    const Pattern entries = pattern_of(recipe.items, std::max(recipe.width, 1), std::identity());
    if (recipe.width == 0) return Pairing(items, laid, entries).pair_all();
    return std::ranges::equal(laid, entries, [&](const Filled& item, const Filled& entry) {
        return item.column == entry.column && item.row == entry.row && items.matches(item.name, entry.name);
    });
}

auto group_entries_in(const Recipe& recipe) {
    return std::ranges::count_if(recipe.items, is_group_entry);
}

ItemStack replacement_for(const Items& items, const ItemStack& used, const Replacements& replacements) {
    for (const auto& [ingredient, replacement] : replacements)
        if (items.matches(used.name, ingredient)) return items.normalized(ItemStack::parse(replacement));
    return {};
}

void use_one_of_each(const Items& items, Crafted& crafted, const Replacements& replacements) {
    for (ItemStack& slot : crafted.left) {
        if (slot.empty()) continue;
        // Taken before the slot is tested: a slot of one is empty by then and receives the
        // replacement, while a slot of three still holds two and the replacement goes to `spare`.
        ItemStack replacement = replacement_for(items, slot.take(), replacements);
        if (slot.empty())
            slot = std::move(replacement);
        else if (!replacement.empty())
            crafted.spare.push_back(std::move(replacement));
    }
}

}  // namespace

std::string_view method_name(Method method) {
    return method == Method::cooking ? "cooking" : method == Method::fuel ? "fuel" : "normal";
}

Value to_value(const Recipe& recipe) {
    return Value::Table{
        {"method", method_name(recipe.method)},
        {"output", recipe.output},
        {"width", recipe.width},
        {"items", Value::list_of(recipe.items)},
        {"time", recipe.time},
        {"replacements", Value::Table(recipe.replacements.begin(), recipe.replacements.end())}};
}

Recipes::Recipes(const Items& items) : items_(&items) {}

void Recipes::add_shaped(std::string_view output, Grid rows, Replacements replacements) {
    Recipe recipe{.output = std::string(output), .replacements = std::move(replacements)};
    // The width must be known before padding: rows of three cells and one cell give width 3 and
    // six cells, the last two empty. Without padding, later rows would shift out of their columns.
    for (const auto& row : rows) recipe.width = std::max(recipe.width, static_cast<int>(row.size()));
    for (const auto& row : rows) {
        recipe.items.insert(recipe.items.end(), row.begin(), row.end());
        recipe.items.insert(recipe.items.end(), recipe.width - row.size(), "");
    }
    recipes_.push_back(std::move(recipe));
}

void Recipes::add_shapeless(std::string_view output, std::vector<std::string> ingredients) {
    recipes_.push_back({.output = std::string(output), .items = std::move(ingredients)});
}

void Recipes::add_cooking(std::string_view output, std::string_view input, double time) {
    recipes_.push_back({Method::cooking, std::string(output), 1, {std::string(input)}, time});
}

void Recipes::add_fuel(std::string_view input, double time, std::string_view replacement) {
    recipes_.push_back({Method::fuel, "", 1, {std::string(input)}, time});
    if (!replacement.empty()) recipes_.back().replacements.emplace(input, replacement);
}

// Having a value is what switches repair on, so 0 still allows it. A later call replaces the
// earlier fraction.
void Recipes::add_tool_repair(double additional_wear) {
    repair_wear_ = additional_wear;
}

Crafted Recipes::craft(const std::vector<ItemStack>& grid) const {
    Crafted crafted = use(Method::normal, grid);
    if (!crafted.output.empty()) return crafted;
    if (auto tool = repaired(grid)) {
        crafted = {.output = std::move(*tool), .left = grid};
        use_one_of_each(*items_, crafted, {});
    }
    return crafted;
}

Crafted Recipes::cook(const ItemStack& source) const {
    return use(Method::cooking, {source});
}

Crafted Recipes::burn(const ItemStack& fuel) const {
    return use(Method::fuel, {fuel});
}

Crafted Recipes::use(Method method, const std::vector<ItemStack>& input) const {
    Crafted crafted{.left = input};
    const Pattern laid = pattern_of(input);
    if (laid.empty()) return crafted;

    const Recipe* best = nullptr;
    for (const Recipe& recipe : recipes_) {
        if (recipe.method != method || !fits(*items_, laid, recipe)) continue;
        // With 1, 0, 0 and 2 group entries in order of registration, the third recipe is chosen:
        // `<=` lets it beat the second.
        if (!best || group_entries_in(recipe) <= group_entries_in(*best)) best = &recipe;
    }
    if (!best) return crafted;

    crafted.output = items_->normalized(ItemStack::parse(best->output));
    crafted.time = best->time;
    use_one_of_each(*items_, crafted, best->replacements);
    return crafted;
}

std::optional<ItemStack> Recipes::repaired(const std::vector<ItemStack>& grid) const {
    std::vector<ItemStack> laid = grid;
    std::erase_if(laid, std::mem_fn(&ItemStack::empty));
    if (!repair_wear_ || laid.size() != 2 || !items_->matches(laid[0].name, laid[1].name))
        return std::nullopt;
    const ItemDef& kind = items_->kind(laid[0].name);
    if (kind.type != ItemDef::Type::tool) return std::nullopt;

    const int durability = (max_wear - laid[0].wear) + (max_wear - laid[1].wear);
    ItemStack tool{kind.name};
    // With full wear m, two tools worn to 0.75m have 0.5m left, so a fraction of 0.02 gives wear
    // 0.52m. Two nearly new tools give a negative amount, which `add_wear` stops at 0. Wear beyond
    // m leaves an empty stack, and so no repair.
    items_->add_wear(tool, max_wear - durability + *repair_wear_ * max_wear);
    if (tool.empty()) return std::nullopt;
    return tool;
}

// The pointers lead into `recipes_`, so adding a recipe may invalidate them.
std::vector<const Recipe*> Recipes::making(std::string_view item) const {
    std::vector<const Recipe*> found;
    for (const Recipe& recipe : recipes_)
        if (!recipe.output.empty() && items_->matches(ItemStack::parse(recipe.output).name, item))
            found.push_back(&recipe);
    return found;
}

}  // namespace ostwyn
