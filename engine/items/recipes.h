#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/items/stack.h"

namespace ostwyn {

class Items;

inline constexpr double default_cook_time = 3;

/// What an ingredient leaves behind when it is used, by the ingredient's identifier.
using Replacements = std::map<std::string, std::string, std::less<>>;

struct Recipe {
    enum class Method { normal, cooking, fuel };

    Method method = Method::normal;
    /// A stack's text; empty for a fuel.
    std::string output;
    /// The columns of a shaped recipe, 0 for a shapeless one, 1 for cooking and fuel.
    int width = 0;
    /// Identifiers and group entries row by row, "" for an empty cell.
    std::vector<std::string> items;
    /// Seconds of cooking or burning.
    double time = 0;
    Replacements replacements;
};

/// "normal", "cooking" or "fuel"
std::string_view method_name(Recipe::Method method);
Value to_value(const Recipe& recipe);

/// The outcome of using a recipe once. Without a matching recipe the output is empty, the time is 0 and the
/// input is left as it was.
struct Crafted {
    ItemStack output;
    double time = 0;
    /// The input afterwards, slot for slot. A replacement takes the slot of an ingredient that ran out.
    std::vector<ItemStack> left;
    /// Replacements whose ingredient's slot is still in use.
    std::vector<ItemStack> spare;
};

/// The recipe registry. Recipes may name items and aliases that are registered later, or never. Of several
/// that match, one that names an item beats one that names its group, and then the later one wins.
class Recipes {
public:
    using Grid = std::initializer_list<std::initializer_list<std::string_view>>;

    explicit Recipes(const Items& items);

    /// Matches anywhere in the crafting grid; empty border rows and columns do not count.
    void add_shaped(std::string_view output, Grid rows, Replacements replacements = {});
    void add_shapeless(std::string_view output, std::vector<std::string> ingredients);
    void add_cooking(std::string_view output, std::string_view input, double time = default_cook_time);
    void add_fuel(std::string_view input, double time, std::string_view replacement = "");
    /// Two tools of one kind make one with the durability that both had left, plus this fraction of full
    /// wear.
    void add_tool_repair(double additional_wear);

    /// The grid has nine slots, row by row.
    Crafted craft(const std::vector<ItemStack>& grid) const;
    Crafted cook(const ItemStack& source) const;
    Crafted burn(const ItemStack& fuel) const;

    /// In the order of registration, and as they were given.
    const std::vector<Recipe>& all() const { return recipes_; }
    /// The recipes whose output is this item or an alias of it.
    std::vector<const Recipe*> making(std::string_view item) const;

private:
    Crafted use(Recipe::Method method, const std::vector<ItemStack>& input) const;
    std::optional<ItemStack> repaired(const std::vector<ItemStack>& grid) const;

    const Items* items_;
    std::vector<Recipe> recipes_;
    std::optional<double> repair_wear_;
};

}  // namespace ostwyn
