/*
 * Moves a player over chosen nodes and checks what the trail package turns them into. The fixture
 * works on one column of the map: `ground` and the node on top of it, `on_floor`. A test sets
 * these nodes, moves the player with `visit` or `walk_onto`, and reads the node names back. The
 * last test needs no walking and lets two large areas age instead.
 */
#include "tests/mods/household/household_test.h"

namespace ostwyn {
namespace {

struct Trails : HouseholdTest {
    static constexpr Pos ground = on_floor.below();

    Trails() : HouseholdTest({"default", "farming", "trail"}) {}

    /// Stays long enough to be seen there.
    void visit(const TestPlayer& player, Vec3 feet) {
        player.stand_at(feet);
        step(2);
    }
    void walk_onto(const TestPlayer& player, double height = 0.5) {
        // Going back to the start makes the next visit a fresh arrival, so repeated calls count as
        // separate walks.
        visit(player, start_position);
        visit(player, {0, height, 0});
    }
};

TEST_F(Trails, WhatAStepLeavesBehind) {
    const struct {
        const char *ground, *cover, *ground_after, *cover_after;
    } cases[] = {
        // clang-format off
        {"default:dirt_with_grass",           "air",                  "trail:dirt_with_grass_walked",      "air"},
        {"default:dirt",                      "air",                  "trail:dirt_walked",                 "air"},
        {"default:desert_sand",               "air",                  "trail:desert_sand_walked",          "air"},
        {"default:dirt_with_grass_footsteps", "air",                  "default:dirt_with_grass_footsteps", "air"},
        {"farming:soil",                      "farming:wheat_4",      "farming:soil",                      "farming:wheat_4"},
        {"farming:soil",                      "farming:wheat_5",      "farming:soil",                      "trail:wheat_walked"},
        {"default:stone",                     "snow:snow",            "default:stone",                     "trail:snow_walked"},
        {"snow:snow_block",                   "air",                  "trail:snow_block_walked",           "air"},
        {"default:sand",                      "default:water_source", "trail:sand_walked",                 "default:water_source"},
        {"default:stone",                     "default:water_source", "default:stone",                     "trail:water_source_swam"},
        // clang-format on
    };
    auto ann = join("ann");
    // `before` is the row's `ground` field, renamed because `ground` is already the fixture's
    // position.
    for (const auto& [before, cover, ground_after, cover_after] : cases) {
        set_node(ground, before);
        set_node(on_floor, cover);
        walk_onto(ann);
        EXPECT_EQ(name_at(ground), ground_after);
        EXPECT_EQ(name_at(on_floor), cover_after);
    }
}

TEST_F(Trails, LandingLeavesAPrintButStandingAndRisingDoNot) {
    auto ann = join("ann");
    visit(ann, {0, 0.5, 0});
    set_node(ground, "default:sand");
    // The sand was put under her feet while she stood there, so these two seconds test standing,
    // and the visit one node higher tests rising. One check after both covers the two.
    step(2);
    visit(ann, {0, 1.5, 0});
    EXPECT_EQ(name_at(ground), "default:sand");
    visit(ann, {0, 0.5, 0});
    EXPECT_EQ(name_at(ground), "trail:sand_walked");
}

TEST_F(Trails, FeetSunkIntoTheGroundSpareWhatIsBuriedThere) {
    auto ann = join("ann");
    set_node(ground, "default:sand");
    set_node(ground.below(), "default:chest");
    // At 0.49 the feet are just below the surface at 0.5 and round to the ground node's own
    // height. Taking the node below that for the ground would wear the chest.
    walk_onto(ann, 0.49);
    EXPECT_EQ(name_at(ground.below()), "default:chest");
}

TEST_F(Trails, MuchWalkingWearsGrassBareAndSnowToIce) {
    auto ann = join("ann");
    const auto walks_until = [&](std::string_view worn) {
        int walks = 0;
        // The name is checked before a walk, so ground that is already worn gives 0. Ground that
        // never wears gives 100, which the callers reject.
        for (; walks < 100 && name_at(ground) != worn; ++walks) walk_onto(ann);
        return walks;
    };
    set_node(ground, "default:dirt_with_grass");
    EXPECT_LT(walks_until("trail:trail"), 100);

    set_node(ground, "default:dirt");
    set_node(on_floor, "trail:snow_walked");
    EXPECT_EQ(name_at(ground), "snow:dirt_with_snow");
    EXPECT_LT(walks_until("snow:ice"), 100);
    EXPECT_EQ(name_at(on_floor), "air");
}

TEST_F(Trails, WalkedSnowNeedsGroundAndUncoversWhatItLayOn) {
    auto ann = join("ann");
    set_node(on_floor.above(), "trail:snow_walked");
    EXPECT_EQ(name_at(on_floor.above()), "air");

    set_node(ground, "trail:dirt_walked");
    // The 1 stored with the walked snow has to come back on the moss that digging uncovers.
    set_node(on_floor, "trail:snow_walked", 1);
    ann.dig(on_floor);
    EXPECT_EQ(state_at(on_floor), "snow:moss 1");
    EXPECT_EQ(name_at(ground), "default:dirt_with_grass");
}

TEST_F(Trails, PrintsFadeSoonerThanTrails) {
    join("ann");
    const Area prints{{1, 0, -40}, {40, 0, 39}}, trails = prints.shifted({-41, 0, 0});
    fill(prints, "trail:dirt_walked");
    fill(trails, "trail:trail");
    step(73 * 3);
    // Each area has 40 by 80 = 3200 nodes, so after 219 seconds about one print in 40 is grass
    // again, but only one trail in 400. The margins accept 50 to 110 and 1 to 15.
    EXPECT_NEAR(count_nodes(prints, "default:dirt_with_grass"), 80, 30);
    EXPECT_NEAR(count_nodes(trails, "default:dirt_with_grass"), 8, 7);
}

}  // namespace
}  // namespace ostwyn
