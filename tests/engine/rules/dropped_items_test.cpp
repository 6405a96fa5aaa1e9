/*
 * Tests stacks lying in the world as entities: how they move and come free of nodes, and how they
 * are stored, taken and created when an inventory is full. Items rest at y -0.3, which is 0.2
 * above the ground's top.
 */
#include "tests/engine/rules/test_rules.h"

namespace ostwyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ADroppedItem : testing::Test, TestRules {};

TEST_F(ADroppedItem, FallsAndStopsSlidingOnTheGround) {
    const Object item = dropped_items.spawn({0, 2, 0}, {"stone"});
    item.set_velocity({2, 0, 0});
    pass(3);
    // 1.4 is 0.7 s of travel at speed 2; without the ground's hold, 3 seconds would give 6.
    EXPECT_THAT(item.position(), at(1.4, -0.3, 0));
    EXPECT_EQ(item.velocity(), Vec3{});
}

TEST_F(ADroppedItem, PassesThroughNodesWhileNotSolidAndComesUpAgainAfterwards) {
    const Object item = dropped_items.spawn({}, {"stone"});
    item.entity<DroppedItem>()->set_solid(false);
    item.set_velocity({0, -5, 0});
    pass(1);
    // Exactly 1 s at speed 5, so neither the ground nor gravity acts while it is not solid.
    EXPECT_THAT(item.position(), at(0, -5, 0));

    item.entity<DroppedItem>()->set_solid(true);
    pass(2);
    EXPECT_THAT(item.position(), at(0, -0.3, 0));
}

TEST_F(ADroppedItem, SlipsOutSidewaysFromUnderAWall) {
    const Object item = dropped_items.spawn({}, {"stone"});
    // The wall is 6 high but one node thick, so the way out is along x.
    fill({{0, 0, -1}, {0, 5, 1}}, "stone");
    pass(1);
    EXPECT_THAT(item.position(), at(1, -0.3, 0));
}

TEST_F(ADroppedItem, OutlastsPunchesAndStorageAndIsTakenOnce) {
    items.register_tool("pick", {});
    const ItemStack pick{"pick", 1, 1234, "Ann's \"best\""};
    const Object before = dropped_items.spawn({}, pick);
    before.entity<DroppedItem>()->collect = true;
    before.punch({.damage = {{"fleshy", 100}}});
    store_and_restore_entities();

    // Storing ended the old entity, so the item is looked up anew.
    DroppedItem& item = *objects.entities().at(0).entity<DroppedItem>();
    EXPECT_TRUE(item.collect);
    EXPECT_EQ(item.take(), pick);
    EXPECT_TRUE(item.take().empty());
    EXPECT_THAT(objects.entities(), IsEmpty());
}

TEST_F(ADroppedItem, IsWhatAPlayerCannotBeGiven) {
    // An inventory holds 32 stacks of 99. This leaves room for one more stone, so 2 of the next 3
    // are dropped.
    dropped_items.give_or_drop(ann, {"stone", 32 * 99 - 1});
    EXPECT_THAT(dropped(), IsEmpty());
    dropped_items.give_or_drop(ann, {"stone", 3});
    objects.remove_player(ann);
    ann.set_wielded({});
    // The player is gone, so the glass cannot be given and lands in the world instead.
    dropped_items.give_or_drop(ann, {"glass"});
    EXPECT_THAT(dropped(), ElementsAre(ItemStack{"stone", 2}, ItemStack{"glass"}));
}

}  // namespace
}  // namespace ostwyn
