#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mods/hud/hud.h"

namespace ostwyn::hud {

struct Food {
    std::string item;
    Meal meal;
    /// A second package without which the row does not apply: that of its replacement.
    std::string_view also_needs;
};

struct FoodGroup {
    /// The group applies only when this package is installed; always when it is empty.
    std::string_view package;
    std::vector<Food> foods;
    /// When given, the `FarmingVariant` must be this one.
    std::string_view variant;
};

/// The foods that feed saturation in place of health, most of them from packages that a server may add. A
/// later row for an item replaces an earlier one.
std::vector<FoodGroup> food_table();

}  // namespace ostwyn::hud
