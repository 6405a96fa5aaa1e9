/*
 * Exercises a three-slot inventory in which adding fills a wood stack to 99 at most. The tests set
 * up slots through main, a reference into inventory, and then add, remove, watch or save. Stacks
 * merge only when both name and text agree, and adding fills started stacks before empty slots,
 * while removing works from the last slot backwards.
 */
#include "engine/items/inventory.h"

#include <gmock/gmock.h>

#include "engine/items/items.h"

namespace ostwyn {
namespace {

using testing::ElementsAre;

ItemStack wood(int count) {
    return {"t:wood", count};
}

class Inventories : public testing::Test {
protected:
    Inventories() {
        items.register_node("t:wood", {});
        items.register_tool("t:pick", {});
        items.register_alias("wood", "t:wood");
        main.resize(3);
    }

    Items items;
    Inventory inventory{items};
    // Refers into inventory, which itself is built on items, so the three must stay declared in
    // this order.
    InventoryList& main = inventory["main"];
};

TEST(Stacks, TextsWithoutAPositiveWholeCountGiveTheEmptyStack) {
    EXPECT_EQ(ItemStack::parse("t:wood"), wood(1));
    EXPECT_EQ(ItemStack::parse(wood(4).stack_text()), wood(4));
    for (const char* text : {"", "t:wood 0", "t:wood -1", "t:wood 1.5", "t:wood 99999999999"})
        EXPECT_EQ(ItemStack::parse(text), ItemStack()) << text;
}

TEST_F(Inventories, AddingTopsUpThenSpreadsAndReturnsTheRest) {
    main.set(2, wood(90));
    // Slot 2 takes 9 to reach 99 and the last one goes to the first empty slot, under the alias's
    // real name.
    EXPECT_TRUE(main.add({"wood", 10}).empty());
    EXPECT_THAT(main.stacks(), ElementsAre(wood(1), ItemStack(), wood(99)));
    // Slot 0 takes 98 and slot 1 takes 99, so 3 of the 200 are left over.
    EXPECT_EQ(main.add(wood(200)), wood(3));
}

TEST_F(Inventories, ToolsAndStacksWithAnotherTextTakeSlotsOfTheirOwn) {
    const ItemStack carved{"t:wood", 1, 0, "carved"};
    main.set(0, carved);
    EXPECT_TRUE(main.has_room_for(wood(198)));
    EXPECT_FALSE(main.has_room_for(wood(199)));
    // The wood needs one slot and the two picks, which do not stack, one each, but the carved wood
    // leaves only two free.
    EXPECT_FALSE(main.has_room_for(std::vector{wood(1), {"t:pick", 2}}));
    EXPECT_THAT(main.stacks(), ElementsAre(carved, ItemStack(), ItemStack()));
}

TEST_F(Inventories, OverfullSlotsKeepTheirCountAndNothingOverflows) {
    main.set(0, wood(INT32_MAX));
    main.set(1, wood(INT32_MAX));
    main.set(2, {":", 500});
    EXPECT_EQ(main.add(wood(INT32_MAX)), wood(INT32_MAX));
    // The total is 4294967294, which does not fit in a 32-bit int, so the count has to be 64 bits
    // wide.
    EXPECT_EQ(main.count("t:wood"), std::int64_t{INT32_MAX} * 2);
    EXPECT_EQ(main.get(2).count, 500);
}

TEST_F(Inventories, RemovingTakesFromTheLastSlotsWithTheirText) {
    const ItemStack carved{"t:wood", 2, 0, "carved"};
    main.set(0, wood(5));
    main.set(2, carved);
    // Two carved come from slot 2, then one of the five in slot 0. peek takes nothing, so remove
    // returns the same stacks afterwards.
    EXPECT_THAT(main.peek("wood", 3), ElementsAre(carved, wood(1)));
    EXPECT_THAT(main.remove("wood", 3), ElementsAre(carved, wood(1)));
    EXPECT_TRUE(main.remove("wood", -1).empty());
    EXPECT_THAT(main.stacks(), ElementsAre(wood(4), ItemStack(), ItemStack()));
}

TEST_F(Inventories, TheWatcherHearsOfChangesToThisInventoryOnly) {
    int changes = 0;
    inventory.watch([&] { ++changes; });
    main.set(0, wood(1));
    EXPECT_EQ(changes, 1);

    main.set(0, wood(1));
    // The list has slots 0 to 2, so this set is ignored.
    main.set(3, wood(1));
    main.peek("t:wood", 1);
    // The copy does not bring the watcher along, so changing it goes unreported.
    Inventory copy = inventory;
    copy["main"].set(1, wood(2));
    EXPECT_EQ(changes, 1);

    // Assigning keeps the watcher already in place and counts as one change, and main still refers
    // to the list afterwards.
    inventory = copy;
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(main.get(1), wood(2));
}

TEST_F(Inventories, SavedStacksComeBackEvenWhileTheirPackageIsMissing) {
    main.set(1, {"t:pick", 1, 1234, "named"});
    const Items none;
    Inventory restored(none);
    restored["other"].resize(1);
    restored["other"].set(0, wood(1));

    // No package has registered these names here, yet count, wear and text come back. A list
    // absent from the saved value keeps its slot but is emptied.
    restored.restore(deserialize(serialize(inventory.to_value())).value());
    EXPECT_EQ(restored["main"].stacks(), main.stacks());
    EXPECT_THAT(restored["other"].stacks(), ElementsAre(ItemStack()));
}

}  // namespace
}  // namespace ostwyn
