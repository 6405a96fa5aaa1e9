/*
 * Turns nodes with a screwdriver in a player's hand and compares param2 and the wear of the tool.
 * The mode is part of the item, in its name and its text, so in_mode() can hand out a tool that is
 * ready for a test. A left click turns the node or, while the player sneaks, moves on to the next
 * mode. In param2 the axis counts 4 and the rotation 0 to 3 is added to it.
 */
#include "tests/mods/household/household_test.h"

namespace ostwyn {
namespace {

struct Screwdrivers : HouseholdTest {
    Screwdrivers() : HouseholdTest({"default", "doors", "stairs", "screwdriver"}) {}

    static ItemStack in_mode(int mode, int wear = 0) {
        return {.name = concat("screwdriver:screwdriver", mode), .wear = wear, .text = concat(mode)};
    }
};

TEST_F(Screwdrivers, ModesCycleEvenOnProtectedLand) {
    auto ann = join("ann");
    set_node(on_floor, "stairs:stair_wood");
    protect(on_floor);
    ann.hold("screwdriver:screwdriver");
    // Drops what ann has heard so far, so that only the answer to the coming click is compared.
    ann.heard();
    ann.left_click(on_floor);
    EXPECT_THAT(ann.heard(), ElementsAre("Hold shift and use to change screwdriwer modes.",
                                         "Screwdriver mode : 1 - Change rotation, Don't change axisdir."));
    // The first click only put the plain tool into mode 1. This one tries to turn the stair and
    // causes the single violation.
    ann.left_click(on_floor);
    EXPECT_EQ(ann.wielded(), in_mode(1));
    EXPECT_EQ(node_at(on_floor).param2, 0);
    EXPECT_THAT(violations, ElementsAre(on_floor));

    ann.set_wielded(in_mode(1, 500));
    ann.sneak();
    for (const int mode : {2, 3, 4, 1}) {
        ann.left_click(on_floor);
        EXPECT_EQ(ann.wielded(), in_mode(mode, 500));
    }
}

TEST_F(Screwdrivers, EachModeTurnsInItsOwnWay) {
    constexpr Pos top{0, 1, 0}, back{0, 0, 1}, left{-1, 0, 0}, inside{};
    // Mode 1 steps the rotation and keeps the axis, so 7 (axis 1, rotation 3) goes to 4. Mode 3
    // takes the next axis and drops the rotation, so 22, which is 5 * 4 + 2, wraps round to 0.
    // Modes 2 and 4 depend on the clicked face and do nothing for inside, which is no face.
    const struct {
        int mode, before;
        Pos face;
        int after;
    } cases[] = {{1, 3, top, 0},  {1, 7, inside, 4}, {2, 0, top, 1},    {2, 21, top, 22}, {2, 0, back, 12},
                 {2, 16, top, 4}, {2, 9, left, 20},  {2, 5, inside, 5}, {3, 22, top, 0},  {3, 1, top, 4},
                 {4, 5, back, 6}, {4, 5, top, 0},    {4, 5, left, 16},  {4, 5, inside, 5}};
    auto ann = join("ann");
    for (const auto& [mode, before, face, after] : cases) {
        SCOPED_TRACE(concat("mode ", mode, " on ", before, " at ", face));
        set_node(on_floor, "stairs:stair_wood", before);
        ann.set_wielded(in_mode(mode));
        ann.left_click({.node = PointedNode{on_floor, on_floor + face}});
        EXPECT_EQ(node_at(on_floor).param2, after);
        EXPECT_EQ(ann.wielded().wear, before == after ? 0 : 327);
    }
}

TEST_F(Screwdrivers, BreakAtTheir201stTurnAndLeaveAChestItsContents) {
    auto ann = join("ann");
    ann.place("default:chest", on_floor);
    meta_at(on_floor).list("main").set(0, {"default:diamond"});
    ann.set_wielded(in_mode(1));
    // At 327 for each turn, 200 turns add up to 65400, which the tool survives; the next one
    // breaks it.
    for (int turn = 0; turn < 200; ++turn) ann.left_click(on_floor);
    EXPECT_FALSE(ann.wielded().empty());
    ann.left_click(on_floor);
    EXPECT_TRUE(ann.wielded().empty());
    // The turn that breaks the tool still counts: 201 % 4 = 1, where 200 turns would have brought
    // the chest back to 0.
    EXPECT_EQ(node_at(on_floor).param2, 1);
    EXPECT_TRUE(meta_at(on_floor).list("main").contains("default:diamond"));
}

TEST_F(Screwdrivers, TurnASteelDoorOnlyForItsOwnerAndAWoodenOneForAnybody) {
    auto ann = join("ann"), bob = join("bob", {"server_admin"});
    const Pos steel = on_floor, wood = on_floor + Pos{2, 0, 0};
    ann.place("doors:door_steel", steel);
    ann.place("doors:door_wood", wood);
    bob.heard();
    // The rows build on each other, and each half turns by itself. Had ann's click on the lower
    // steel half turned the upper one too, her next click would take that to 2 and not 1. A param2
    // of 0 marks a refused turn, which costs no wear.
    const struct {
        const TestPlayer& user;
        Pos half;
        int param2;
    } turns[] = {{bob, steel, 0},         {bob, steel.above(), 0}, {ann, steel, 1},
                 {ann, steel.above(), 1}, {bob, wood.above(), 1},  {bob, wood, 1}};
    for (const auto& [user, half, param2] : turns) {
        SCOPED_TRACE(concat(user.name(), " at ", name_at(half)));
        user.set_wielded(in_mode(1));
        user.left_click(half);
        EXPECT_EQ(node_at(half).param2, param2);
        EXPECT_EQ(user.wielded().wear, param2 == 0 ? 0 : 327);
    }
    EXPECT_THAT(bob.heard(), IsEmpty());
    EXPECT_EQ(meta_at(steel.above()).text("doors_owner"), "ann");
}

TEST_F(Screwdrivers, TurnNeitherBedsNorNodesWithoutAFacing) {
    // No loaded package brings beds, so one is registered here. It is given a facing, so that
    // being a bed is the only reason left for not turning it.
    engine().items.register_node("beds:bed_bottom", {.orientation = Orientation::facing});
    auto ann = join("ann");
    ann.set_wielded(in_mode(1));
    for (const char* name : {"beds:bed_bottom", "default:stone", "default:torch", "gone:node"}) {
        set_node(on_floor, name, 1);
        ann.left_click(on_floor);
        EXPECT_EQ(node_at(on_floor).param2, 1) << name;
    }
    EXPECT_EQ(ann.wielded().wear, 0);
}

}  // namespace
}  // namespace ostwyn
