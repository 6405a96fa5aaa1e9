/*
 * Follows a dead player's belongings: into bones at the place of death, back to their owner, to
 * others once the share time is over, or onto the ground where no bones can lie. Nearly every test
 * dies through `die_on_floor`, so that the bones are expected at `on_floor`, and then looks at
 * three places: the node there, its metadata and the dropped items. Owned nodes and older bones
 * decide whether that cell may be replaced.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Bones : GameTest {
    Bones() : GameTest(only({"default", "doors", "bones"})) {}

    TestPlayer holding(std::string_view name, std::string_view stack_text) {
        auto player = join(name);
        player.give(stack_text);
        return player;
    }

    void die_on_floor(const TestPlayer& player) {
        // The spot is off centre on purpose: -0.5 and 0.4 must both round to cell 0. Afterwards
        // the player is brought back within reach of the bones.
        player.stand_at({-0.5, 0.5, 0.4});
        player.die();
        player.respawn();
        player.stand_by(on_floor);
    }
};

TEST_F(Bones, OnlyTheDeadPlayerTakesEverythingBack) {
    auto ann = join("ann"), bob = join("bob");
    ann.main().set(5, {"default:pick_steel", 1, 700});
    ann.inventory()["craft"].set(4, {"default:tree", 2});
    die_on_floor(ann);
    EXPECT_TRUE(ann.inventory().is_empty());
    EXPECT_EQ(meta_at(on_floor).hover_text(), "ann's fresh bones");

    bob.right_click(on_floor);
    // Someone else can neither take from fresh bones nor dig them.
    bob.take("main", 5);
    EXPECT_TRUE(bob.main().is_empty());
    EXPECT_FALSE(bob.dig(on_floor));

    ann.right_click(on_floor);
    ann.put("default:dirt", "main", 9);
    ann.take("main", 5);
    // Main stacks keep their slots in the bones, so the pick is in slot 5, while the wood from the
    // crafting grid went to the first free one, slot 0. Taking the last stack closes the screen
    // and turns the bones old, and then anybody may dig them.
    ann.take("main", 0);
    EXPECT_EQ(ann.main().get(0), (ItemStack{"default:dirt"})) << "nothing goes into bones";
    EXPECT_EQ(ann.main().get(1), (ItemStack{"default:pick_steel", 1, 700}));
    EXPECT_EQ(ann.count("default:tree"), 2);
    EXPECT_FALSE(ann.has_screen_open());
    EXPECT_EQ(meta_at(on_floor).hover_text(), "ann's old bones");
    EXPECT_TRUE(bob.dig(on_floor));
}

TEST_F(Bones, AnybodyTakesAfterTheShareTimeEvenAcrossARestart) {
    configure("bones_share_time", "15");
    die_on_floor(holding("ann", "default:diamond"));
    restart();
    auto bob = join("bob");
    // The share time of 15 is over by now, yet the bones are still ann's; they are released
    // between 19 and 21 seconds, so the time is checked at intervals.
    step(19);
    EXPECT_EQ(meta_at(on_floor).text("owner"), "ann");
    step(2);
    bob.right_click(on_floor);
    bob.take("main");
    EXPECT_EQ(bob.count("default:diamond"), 1);
}

TEST_F(Bones, AShareTimeOfZeroMeansNever) {
    configure("bones_share_time", "0");
    die_on_floor(holding("ann", "default:diamond"));
    // Long enough for a share time of 15 to have run out, as the test before shows.
    step(21);
    EXPECT_EQ(meta_at(on_floor).text("owner"), "ann");
}

TEST_F(Bones, WhereBonesCannotLieTheBelongingsDrop) {
    add_package("flags", [](Engine& engine) {
        engine.items.register_node("flags:pole", {.groups = {{"is_flag", 1}}});
    });
    auto ann = join("ann");
    int deaths = 0;
    const auto expect_to_outlast_a_death = [&](std::string_view node) {
        ann.hold("default:diamond");
        ann.inventory()["craft"].set(0, {"default:stick"});
        die_on_floor(ann);
        ++deaths;
        EXPECT_EQ(name_at(on_floor), node);
        // Earlier drops stay on the ground, so after the third death three diamonds and three
        // sticks must lie there.
        EXPECT_EQ(dropped(), (Counts{{"default:diamond", deaths}, {"default:stick", deaths}}));
    };

    die_on_floor(holding("bob", "default:dirt"));
    expect_to_outlast_a_death("bones:bones");
    // Bob's bones hold only his own dirt, so nothing of ann's was added to them.
    EXPECT_EQ(meta_at(on_floor).list("main").take_all()[0].name, "default:dirt");

    set_node(on_floor, "flags:pole");
    expect_to_outlast_a_death("flags:pole");

    auto cay = join("cay");
    for (const char* node : {"default:chest_locked", "doors:door_steel"}) {
        set_node(on_floor, "air");
        cay.place(node, on_floor);
        // The name is read from the placed node, because a door in the world is not named like its
        // item.
        expect_to_outlast_a_death(name_at(on_floor));
    }
    EXPECT_EQ(name_at(on_floor.above()), "doors:door_steel_t_1");
}

TEST_F(Bones, WhatTheDeadMayDigComesOutWholeAndGoesIntoTheirBones) {
    auto ann = join("ann");
    for (const char* node : {"doors:door_steel", "default:chest_locked"}) {
        ann.place(node, on_floor);
        ann.hold("default:diamond");
        die_on_floor(ann);
        EXPECT_EQ(name_at(on_floor), "bones:bones") << node;
        // The upper half of the door has to go too, though only the lower one makes way for the
        // bones. The whole door counts as one item inside them.
        EXPECT_EQ(name_at(on_floor.above()), "air") << node;
        Metadata& bones = meta_at(on_floor);
        EXPECT_EQ(bones.text("owner"), "ann");
        EXPECT_EQ(bones.list("main").count(node), 1);
        EXPECT_EQ(bones.list("main").count("default:diamond"), 1);
        EXPECT_TRUE(dropped().empty()) << node;

        // The bones are emptied and removed, so the next round starts on a free cell and counts
        // only its own node.
        bones.list("main").take_all();
        set_node(on_floor, "air");
    }
}

TEST_F(Bones, WhatOverflowsOrLosesItsBonesDrops) {
    auto ann = join("ann");
    ann.fill_up_with("default:dirt");
    ann.inventory()["craft"].set(0, {"default:stick"});
    die_on_floor(ann);
    // The 32 stacks of dirt fill the bones, which leaves no room for the stick from the crafting
    // grid.
    EXPECT_EQ(dropped(), (Counts{{"default:stick", 1}}));

    ann.give("default:diamond");
    die_on_floor(ann);
    // Her second death digs the full bones: the 32 pieces of dirt fall to the ground, and the
    // bones themselves go into the new ones beside the diamond.
    EXPECT_EQ(dropped(), (Counts{{"default:stick", 1}, {"default:dirt", 32}}));
    EXPECT_EQ(meta_at(on_floor).list("main").count("bones:bones"), 1) << "ann dug her older bones";

    // Digging bones that still hold something drops their contents, here the diamond and the older
    // bones.
    EXPECT_TRUE(ann.dig(on_floor));
    EXPECT_EQ(
        dropped(),
        (Counts{{"default:stick", 1}, {"default:dirt", 32}, {"default:diamond", 1}, {"bones:bones", 1}}));
}

TEST_F(Bones, CreativePlayersKeepEverything) {
    configure("creative_mode", "true");
    auto ann = holding("ann", "default:diamond");
    die_on_floor(ann);
    EXPECT_EQ(name_at(on_floor), "air");
    EXPECT_EQ(ann.count("default:diamond"), 1);
}

}  // namespace
}  // namespace ostwyn
