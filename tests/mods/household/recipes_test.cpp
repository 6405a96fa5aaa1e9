/*
 * Loads twelve packages into one game and lays their recipes out in the crafting grid, since two
 * recipes with the same layout can only clash when both are present. Every layout has to give
 * exactly the named item, with its count where that is more than one.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct HouseholdRecipes : GameTest {
    HouseholdRecipes()
        : GameTest(only({"default", "wool", "bucket", "campfire", "doors", "gates", "gates_wooden", "stairs",
                         "screwdriver", "mesemoney", "farming", "snow"})) {}
};

TEST_F(HouseholdRecipes, NoneIsShadowedByAnother) {
    constexpr std::string_view wood = "default:wood", stick = "default:stick", steel = "default:steel_ingot",
                               cobble = "default:cobble", snow = "default:snowblock",
                               string = "farming:string", mese = "default:mese_crystal_fragment";
    // Empty cells belong to the shape, and a row may stop early: the second one leaves its third
    // cell empty.
    EXPECT_EQ(crafted_from({{steel, "", steel}, {"", steel}}), "bucket:bucket_empty");
    EXPECT_EQ(crafted_from({{"", stick}, {stick, "", stick}}), "campfire:campfire");
    EXPECT_EQ(crafted_from({{wood, wood}, {wood, wood}, {wood, wood}}), "doors:door_wood");
    EXPECT_EQ(crafted_from({{steel, steel}, {steel, steel}, {steel, steel}}), "doors:door_steel");
    // This layout and the next two are close relatives: two rows of stick, wood, stick, then one
    // such row, then two sticks side by side. Matching only a part of the grid would confuse them.
    EXPECT_EQ(crafted_from({{stick, wood, stick}, {stick, wood, stick}}), "gates_wooden:classic 2");
    EXPECT_EQ(crafted_from({{stick, wood, stick}}), "gates_wooden:long");
    EXPECT_EQ(crafted_from({{stick, stick}}), "gates_wooden:short");
    // The steps descend to the right here and to the left in the next line, so both mirrored forms
    // are covered.
    EXPECT_EQ(crafted_from({{cobble}, {cobble, cobble}, {cobble, cobble, cobble}}), "stairs:stair_cobble 4");
    EXPECT_EQ(crafted_from({{"", "", wood}, {"", wood, wood}, {wood, wood, wood}}), "stairs:stair_wood 4");
    EXPECT_EQ(crafted_from({{cobble, cobble, cobble}}), "stairs:slab_cobble 6");
    EXPECT_EQ(crafted_from({{steel}, {stick}}), "screwdriver:screwdriver");
    EXPECT_EQ(crafted_from({{mese, mese, mese}, {mese, mese, mese}, {mese, mese, mese}}),
              "default:mese_crystal");
    EXPECT_EQ(crafted_from({{cobble, cobble}, {"", stick}, {"", stick}}), "farming:hoe_stone");
    EXPECT_EQ(crafted_from({{string, string}, {string, string}}), "wool:white");
    EXPECT_EQ(crafted_from({{snow, snow}, {snow, snow}}), "snow:snow_brick 4");
}

}  // namespace
}  // namespace ostwyn
