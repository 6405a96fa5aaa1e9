/*
 * Plays doors through the hands of players, who place, swing and dig them or are refused, and then
 * compares the nodes left in the world. A door is two nodes, b below and t above, and halves_at()
 * reads both with their param2, so that a test sees whether they still agree. A swing swaps
 * variants 1 and 2 and gives param2 a quarter turn.
 */
#include "tests/mods/household/household_test.h"

namespace ostwyn {
namespace {

struct Doors : HouseholdTest {
    Doors() : HouseholdTest({"default", "doors"}) {}

    Lines halves_at(Pos bottom) { return {state_at(bottom), state_at(bottom.above())}; }
};

TEST_F(Doors, TheWingsOfADoubleDoorSwingOppositeWays) {
    auto ann = join("ann");
    for (int facing = 0; facing < 4; ++facing) {
        const Pos left = on_floor, right = left + facing_direction(facing + 1);
        const auto door = [](int variant, int param2) {
            // A quarter turn back is written as facing + 3, and the remainder keeps param2 within
            // 0 to 3. At facing 0 the open right wing has 3; at facing 3 the open left wing has 4
            // % 4 = 0.
            return Lines{concat("doors:door_wood_b_", variant, " ", param2 % 4),
                         concat("doors:door_wood_t_", variant, " ", param2 % 4)};
        };
        ann.report_look(facing_direction(facing).centre());
        ann.place("doors:door_wood", left);
        ann.place("doors:door_wood", right);
        EXPECT_TRUE(ann.wielded().empty());
        EXPECT_EQ(halves_at(left), door(1, facing));
        EXPECT_EQ(halves_at(right), door(2, facing));

        // One wing is clicked at its top and the other at its bottom, since either half has to
        // swing both. If a click moved the neighbouring wing as well, the second would undo the
        // first.
        ann.right_click(left.above());
        ann.right_click(right);
        EXPECT_EQ(halves_at(left), door(2, facing + 1));
        EXPECT_EQ(halves_at(right), door(1, facing + 3));
        ann.right_click(left);
        EXPECT_EQ(halves_at(left), door(1, facing));

        ann.dig(left);
        ann.dig(right.above());
        EXPECT_EQ(ann.count("doors:door_wood"), 2);
        EXPECT_EQ(count_nodes(Area::around(on_floor, 2), "group:door"), 0);
    }
}

TEST_F(Doors, SteelDoorIsItsOwnersAlone) {
    auto ann = join("ann"), bob = join("bob", {"server_admin"});
    ann.place("doors:door_steel", on_floor);
    // With the same pick in both hands, only the player can explain why one dig fails and the
    // other works. The server_admin privilege does not help bob.
    bob.hold("default:pick_diamond");
    ann.hold("default:pick_diamond");

    bob.right_click(on_floor);
    EXPECT_EQ(name_at(on_floor), "doors:door_steel_b_1");
    ann.right_click(on_floor);
    EXPECT_EQ(name_at(on_floor), "doors:door_steel_b_2");
    EXPECT_EQ(meta_at(on_floor.above()).hover_text(), "Owned by ann");
    EXPECT_FALSE(bob.dig(on_floor.above()));
    EXPECT_TRUE(ann.dig(on_floor.above()));

    // This half comes from set_node() and not from a player's hand, and the dig names no player;
    // it is refused all the same.
    set_node(on_floor, "doors:door_steel_b_1");
    EXPECT_FALSE(engine().actions.dig(on_floor));
}

TEST_F(Doors, ALoneHalfLeavesItsNeighbourAlone) {
    auto ann = join("ann");
    set_node(on_floor, "doors:door_wood_b_o");
    set_node(on_floor.above(), "doors:door_wood_t_2");
    ann.right_click(on_floor);
    EXPECT_EQ(name_at(on_floor), "doors:door_wood_b_1");
    EXPECT_TRUE(ann.dig(on_floor));
    EXPECT_EQ(name_at(on_floor.above()), "doors:door_wood_t_2");
}

TEST_F(Doors, NeedTwoFreeAndUnprotectedCells) {
    auto ann = join("ann");
    const Pos low{-1, 1, 0}, guarded_foot{0, 1, 0}, guarded_top{1, 1, 0};
    set_node(low.above(), "default:stone");
    protect(guarded_foot);
    protect(guarded_top.above());
    for (const Pos pos : {low, guarded_foot, guarded_top}) {
        ann.place("doors:door_wood", pos);
        EXPECT_EQ(ann.wielded().count, 1) << pos_text(pos);
    }
    EXPECT_EQ(count_nodes(Area::around(on_floor, 2), "group:door"), 0);
    // The stone above low is an obstacle but no violation, so low is missing here. For the other
    // two the protected cell itself is reported, foot or top.
    EXPECT_THAT(violations, ElementsAre(guarded_foot, guarded_top.above()));
}

TEST_F(Doors, YieldToAChestEvenWhenSneakingAndAreFreeInCreativeMode) {
    configure("creative_mode", "true");
    auto ann = join("ann");
    ann.place("default:chest", on_floor);
    ann.sneak();
    // Pointing at this cell clicks the chest below it, whose screen opens although ann sneaks, so
    // no door is placed.
    ann.place("doors:door_wood", on_floor.above());
    EXPECT_TRUE(ann.has_screen_open());
    EXPECT_EQ(name_at(on_floor.above()), "air");

    ann.place("doors:door_wood", {1, 1, 0});
    EXPECT_EQ(name_at({1, 1, 0}), "doors:door_wood_b_1");
    EXPECT_EQ(ann.wielded().count, 1);
}

}  // namespace
}  // namespace ostwyn
