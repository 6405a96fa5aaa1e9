/*
 * Follows dropped items from the moment they appear until a player takes them or they expire.
 * Items come from real digging, from the drop handler through `scatter`, or from a direct spawn,
 * and the source matters: a dug item is drawn in from farther away than one that was merely
 * spawned.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct ItemDrop : GameTest {
    ItemDrop() : GameTest(only({"default", "item_drop"})) { configure("enable_damage", "true"); }

    void scatter(Pos pos, const std::vector<Yield>& drops) {
        // Calling the handler directly lets a test choose the place and the yields without a node
        // to dig.
        engine().actions.node_drop_handler(pos, drops, {});
    }
};

TEST_F(ItemDrop, ADugNodeLiesOnTheGroundUntilItIsDrawnIn) {
    auto ann = join("ann");
    set_node({0, 1, 2}, "default:dirt");
    ASSERT_TRUE(ann.dig({0, 1, 2}));
    step(2);
    ASSERT_EQ(dropped(), (Counts{{"default:dirt", 1}}));

    // Reading the sounds here clears those of the digging, so the check at the end sees the pickup
    // alone.
    sounds();
    // A distance of 1.8 is enough for a dug item, while the next test shows that a spawned one is
    // not taken from 1.5.
    ann.stand_at(entities("dropped_item")[0].position().with_y(0.5) + Vec3{1.8, 0, 0});
    step(2);
    EXPECT_EQ(ann.count("default:dirt"), 1);
    EXPECT_THAT(sounds(), ElementsAre("item_drop_pickup"));
}

TEST_F(ItemDrop, UnmarkedItemsAreTakenOnlyFromCloseByAndByTheLiving) {
    auto ann = join("ann");
    engine().dropped_items.spawn(start_position + Vec3{1.5, 0.3, 0}, {"default:stick", 4});
    step(2);
    EXPECT_EQ(ann.count("default:stick"), 0);

    ann.stand_at(start_position + Vec3{1, 0, 0});
    ann.die();
    step();
    EXPECT_EQ(ann.count("default:stick"), 0);
    // She is still dead, but with damage switched off that no longer keeps her from taking items.
    configure("enable_damage", "false");
    step();
    EXPECT_EQ(ann.count("default:stick"), 4);
}

TEST_F(ItemDrop, AnItemFallsAgainWhenItsTakerFillsUpOrLeaves) {
    auto ann = join("ann");
    // Leaving has to be the second case, since ann is needed in both. Emptying her inventory
    // undoes the filling of the first.
    for (const bool leaves : {false, true}) {
        ann.main().take_all();
        scatter({0, 2, -1}, {{{"default:stick"}}});
        const Object stick = entities("dropped_item").at(0);
        step();
        ASSERT_FALSE(stick.body().collides);

        // Bob is too far away to take the stick, but keeps a player in the game when ann leaves.
        join("bob").stand_at({20, 0.5, 0});
        leaves ? ann.leave() : ann.fill_up_with("default:dirt");
        step(1.1);
        EXPECT_TRUE(stick && stick.body().collides);
        stick.remove();
    }
}

TEST_F(ItemDrop, LooseDropsScatterSinglyAndAllExpire) {
    configure("remove_items", "3");
    join("ann");
    // The flag on the sticks makes them fall one by one, while the torches stay a single stack: 3
    // + 1 = 4 objects.
    scatter({10, 1, 0}, {{{"default:stick", 3}, true}, {{"default:torch", 99}}});
    step(2.9);
    EXPECT_THAT(entities("dropped_item"), SizeIs(4));
    EXPECT_EQ(dropped(), (Counts{{"default:stick", 3}, {"default:torch", 99}}));
    step(0.2);
    EXPECT_THAT(dropped(), IsEmpty());
}

TEST_F(ItemDrop, InCreativeModeOnlyWhatTheDiggerLacksIsDropped) {
    configure("creative_mode", "true");
    auto ann = join("ann");
    ann.give("default:dirt");
    for (const char* node : {"default:dirt", "default:sand"}) {
        set_node(on_floor, node);
        ann.dig(on_floor);
    }
    EXPECT_EQ(dropped(), (Counts{{"default:sand", 1}}));
}

}  // namespace
}  // namespace ostwyn
