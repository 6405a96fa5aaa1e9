/*
 * Crafts small grids of item stacks against recipes added by the test at hand and compares the
 * output, what stays in the slots and what is spare. The fixture registers two wood nodes, two
 * tools and an alias, and builds the recipes on that registry. Slots are written as texts and
 * parsed into a grid of nine, read in rows of three. Cooking and burning go through calls of their
 * own and not through the grid.
 */
#include "engine/items/recipes.h"

#include <gmock/gmock.h>

#include "engine/items/items.h"

namespace ostwyn {
namespace {

using testing::ElementsAre;

class Crafting : public testing::Test {
protected:
    Crafting() {
        items.register_node("oak", {.groups = {{"wood", 1}}});
        items.register_node("pine", {.groups = {{"wood", 1}}});
        items.register_tool("pick", {});
        items.register_tool("axe", {});
        items.register_alias("old_oak", "oak");
    }

    Crafted craft(std::initializer_list<std::string_view> first_slots) const {
        // Slots that are not named stay empty stacks. At most nine may be named, since the
        // transform writes through an iterator without checking the end.
        std::vector<ItemStack> grid(9);
        std::ranges::transform(first_slots, grid.begin(), ItemStack::parse);
        return recipes.craft(grid);
    }
    std::string output(std::initializer_list<std::string_view> first_slots) const {
        return craft(first_slots).output.stack_text();
    }

    // Must stay declared before the recipes, which are constructed from it.
    Items items;
    Recipes recipes{items};
};

TEST_F(Crafting, AShapeMatchesAnywhereButNotMirroredOrWrapped) {
    // The empty row and column around the pattern do not count: what remains is two oaks with one
    // below the left one, so slots 0, 1 and 3 match as well as 4, 5 and 7.
    recipes.add_shaped("hoe 2", {{"", "", ""}, {"", "old_oak", "oak"}, {"", "oak"}});
    EXPECT_EQ(output({"oak", "oak", "", "oak"}), "hoe 2");
    EXPECT_EQ(output({"", "", "", "", "oak", "oak", "", "oak"}), "hoe 2");
    EXPECT_EQ(output({"oak", "oak", "", "", "oak"}), "");
    // Slots 2, 3 and 5 are spaced like 0, 1 and 3, but 2 ends a row and 3 begins the next, so this
    // is no match.
    EXPECT_EQ(output({"", "", "oak", "oak", "", "oak"}), "");
    EXPECT_EQ(output({"oak", "oak", "", "oak", "", "", "", "", "oak"}), "");
}

TEST_F(Crafting, AShapelessGroupEntryLeavesTheNamedItemToItsOwnEntry) {
    recipes.add_shapeless("raft", {"group:wood", "oak"});
    // The group entry is listed first and would accept the oak, but that would leave the pine for
    // the entry that names oak. The match has to give the oak to its own entry.
    EXPECT_EQ(output({"oak", "", "", "", "pine"}), "raft");
    EXPECT_EQ(output({"pine", "oak"}), "raft");
    EXPECT_EQ(output({"pine", "pine"}), "");
}

TEST_F(Crafting, ANamedItemBeatsItsGroupAndThenTheLaterRecipeWins) {
    recipes.add_shaped("acorn", {{"oak"}});
    recipes.add_shaped("stick", {{"group:wood"}});
    recipes.add_shapeless("peg", {"group:wood"});
    EXPECT_EQ(output({"oak"}), "acorn");
    EXPECT_EQ(output({"pine"}), "peg");
}

TEST_F(Crafting, AReplacementTakesTheFreedSlotOrIsSpare) {
    recipes.add_shaped("cheese", {{"milk", "milk", "oak"}}, {{"milk", "bucket"}});
    // The single milk frees slot 0 for its bucket. Slot 1 still holds two of its three milks, so
    // the second bucket has no slot and becomes spare.
    const Crafted crafted = craft({"milk", "milk 3", "oak"});
    EXPECT_EQ(crafted.left[0], ItemStack{"bucket"});
    EXPECT_EQ(crafted.left[1], (ItemStack{"milk", 2}));
    EXPECT_EQ(crafted.left[2], ItemStack());
    EXPECT_THAT(crafted.spare, ElementsAre(ItemStack{"bucket"}));
}

TEST_F(Crafting, CookingAndBurningHaveRecipesOfTheirOwn) {
    recipes.add_cooking("coal", "group:wood");
    recipes.add_fuel("lava", 60, "bucket");
    EXPECT_EQ(output({"oak"}), "");
    EXPECT_EQ(recipes.cook({"oak", 2}).output, ItemStack{"coal"});
    EXPECT_EQ(recipes.burn({"lava"}).time, 60);
    EXPECT_THAT(recipes.burn({"lava"}).left, ElementsAre(ItemStack{"bucket"}));
    // What is no fuel burns for no time and is left as it was.
    EXPECT_EQ(recipes.burn({"oak"}).time, 0);
    EXPECT_THAT(recipes.burn({"oak"}).left, ElementsAre(ItemStack{"oak"}));
}

TEST_F(Crafting, TwoToolsOfOneKindAddTheirDurability) {
    EXPECT_EQ(output({"pick", "pick"}), "");
    recipes.add_tool_repair(-0.02);

    const Crafted crafted = recipes.craft({{"pick", 1, 50000}, {}, {"pick", 1, 40000}});
    // Wear counts what is used up. The durability left is max_wear - 50000 plus max_wear - 40000,
    // which makes the wear of the sum 90000 - max_wear, and the -0.02 takes off another 1311.
    EXPECT_EQ(crafted.output, (ItemStack{"pick", 1, 50000 + 40000 - max_wear - 1311}));
    EXPECT_THAT(crafted.left, testing::Each(ItemStack()));
    // The same sum would fall below zero for two unworn tools, so the result stops at no wear.
    EXPECT_EQ(craft({"pick", "pick"}).output, ItemStack{"pick"});
    EXPECT_EQ(output({"pick", "axe"}), "");
    EXPECT_EQ(output({"oak", "oak"}), "");
    EXPECT_EQ(output({"pick", "pick", "pick"}), "");
}

TEST_F(Crafting, RecipesAreFoundByTheirOutputThroughAliases) {
    recipes.add_shaped("old_oak 4", {{"log"}});
    recipes.add_shaped("pine 4", {{"oak"}});
    // The recipe for pine uses oak but does not make it, so it is not listed. Addresses are
    // compared, so the result has to point into the list that all() gives.
    EXPECT_THAT(recipes.making("oak"), ElementsAre(&recipes.all()[0]));
}

}  // namespace
}  // namespace ostwyn
