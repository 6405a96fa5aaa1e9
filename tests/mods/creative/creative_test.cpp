/*
 * Creative mode is tested through the screens and slots a player sees. The first fixture runs the
 * real item catalogue and covers taking, trashing, paging, building and digging, each set against
 * survival where the mode is switched off. CreativeShelf instead registers a chosen number of
 * items, which makes page counts exact.
 */
#include "mods/creative/creative.h"

#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Creative : GameTest {
    Creative() : GameTest(only({"default", "item_drop", "creative", "inventory_buttons", "plimm"})) {
        configure("creative_mode", "true");
    }

    // Pages hold 24 items and the last may be partly filled: 24 items give 23 / 24 + 1 = 1 page,
    // 25 give 2. It assumes a list that is not empty.
    std::string page(int number) {
        return concat(number, "/",
                      (loaded<creative::CreativeInventory>().creative_inventory_size - 1) / 24 + 1);
    }
};

TEST_F(Creative, ItemsComeEndlesslyAndGoIntoTheTrashWhileTheModeIsOn) {
    auto ann = join("ann");
    const SlotRef first = ann.shown("main", 0, "creative"), trash = ann.shown("main", 0, "creative_trash");
    const SlotRef hand = ann.own("main", 0);
    ann.transfer(first, hand);
    EXPECT_THAT(logged(), ElementsAre("ann takes \"default:apple\" from creative inventory"));
    ann.transfer(first, hand);
    // Putting an item back into the list is refused, so both apples stay.
    ann.transfer(hand, first);
    EXPECT_EQ(ann.count("default:apple"), 2);

    ann.transfer(hand, trash, 1);
    EXPECT_TRUE(ann.sees_in(trash).empty());
    // The mode is looked up at each transfer, so the open screen stops working at once: the trash
    // no longer takes the apple and the list gives none.
    configure("creative_mode", "false");
    ann.transfer(hand, trash);
    ann.transfer(first, ann.own("main", 1));
    EXPECT_EQ(ann.count("default:apple"), 1);
}

TEST_F(Creative, AMoveWithinTheListIsSeenByEveryone) {
    auto ann = join("ann"), bob = join("bob");
    const SlotRef first = ann.shown("main", 0, "creative"), second = ann.shown("main", 1, "creative");
    const ItemStack was_first = ann.sees_in(first), was_second = ann.sees_in(second);
    ann.transfer(first, second);
    EXPECT_EQ(bob.sees_in(bob.shown("main", 0, "creative")), was_second);
    EXPECT_EQ(bob.sees_in(bob.shown("main", 1, "creative")), was_first);
}

TEST_F(Creative, PagesTurnAndStopAtBothEnds) {
    auto ann = join("ann");
    ann.press("creative_prev");
    EXPECT_THAT(ann.labels(), Contains(page(1)));
    ann.press("creative_next");
    // An answer without a known button must not turn the page back.
    ann.submit({{"anything", ""}});
    EXPECT_THAT(ann.labels(), Contains(page(2)));

    // Twenty more turns from page 2 pass the end as long as there are no more than 22 pages.
    for (int turn = 0; turn < 20; ++turn) ann.press("creative_next");
    const Lines last = split(ann.labels().at(0), "/");
    EXPECT_EQ(last.at(0), last.at(1));
}

TEST_F(Creative, TheCraftGuideOpensFromTheCreativePageAndLeadsBack) {
    auto ann = join("ann");
    const ui::Screen creative_page = ann.screen();
    ann.press("creative_next");
    ann.press("plimm");
    // Button names count pages from 0 while the label counts from 1.
    ann.press("plimm_page:1");
    EXPECT_THAT(ann.labels(), ElementsAre(StartsWith("Page 2/")));
    ann.press("main");
    // The way back leads to the first page of the list, although the second was showing when the
    // guide was opened.
    EXPECT_TRUE(ann.screen() == creative_page);
}

TEST_F(Creative, BuildingUsesNothingUpAndDiggingOnlyTopsUp) {
    auto ann = join("ann");
    ann.place("default:obsidian", on_floor);
    EXPECT_TRUE(ann.dig(on_floor));
    // Placing used nothing up, so the digger already has one obsidian and gets no second.
    EXPECT_EQ(ann.count("default:obsidian"), 1);

    set_node({0, 1, 7}, "default:clay");
    EXPECT_TRUE(ann.dig({0, 1, 7}));
    // Without any in the inventory, digging gives a single lump, not the 4 that clay yields in
    // survival.
    EXPECT_EQ(ann.count("default:clay_lump"), 1);
    EXPECT_THAT(dropped(), IsEmpty());
}

TEST_F(Creative, SurvivalIsLeftAlone) {
    configure("creative_mode", "false");
    auto ann = join("ann");
    // Sent without a button press, since the screen does not offer this button in survival.
    ann.submit({{"creative_next", ""}});
    EXPECT_THAT(ann.buttons(), ElementsAre("plimm"));
    ann.place("default:obsidian", on_floor);
    EXPECT_TRUE(ann.wielded().empty());
    EXPECT_FALSE(ann.dig(on_floor));
}

/// A game whose only listed items are so many wares, besides one that is hidden and one without a
/// description.
struct CreativeShelf : GameTest {
    CreativeShelf() : GameTest(only({"creative"})) {
        configure("creative_mode", "true");
        // The callback reads wares when the package is loaded, not here, so a test has to set
        // wares before the game starts.
        add_package("t", [this](Engine& engine) {
            for (int ware = 0; ware < wares; ++ware)
                engine.items.register_craft_item(concat("t:ware_", ware), {.description = "Ware"});
            engine.items.register_craft_item(
                "t:hidden", {.description = "Hidden", .groups = {{"not_in_creative_inventory", 1}}});
            engine.items.register_craft_item("t:nameless", {});
        });
    }

    /// Where the player's window onto the list begins.
    int window_start(const TestPlayer& player) {
        for (const ui::Slots& window : player.screen().all<ui::Slots>())
            if (window.inventory == ui::InventoryRef::detached("creative")) return window.start;
        // No valid start is negative, so -1 marks a screen without the list.
        return -1;
    }

    int wares = 0;
};

TEST_F(CreativeShelf, ThePageCountFollowsTheNumberOfItems) {
    const struct {
        int wares;
        const char *first, *after_next;
        int last_start;
    } shelves[] = {{0, "1/0", "1/0", 0}, {24, "1/1", "1/1", 0}, {25, "1/2", "2/2", 24}};
    // An empty list shows 0 pages and stays on page 1. With 25 items the second page starts at
    // slot 24. The hidden and the nameless item must not add to the size.
    for (const auto& shelf : shelves) {
        wares = shelf.wares;
        auto ann = join("ann");
        EXPECT_EQ(loaded<creative::CreativeInventory>().creative_inventory_size, shelf.wares);
        EXPECT_THAT(ann.labels(), Contains(shelf.first)) << shelf.wares;
        ann.press("creative_next");
        EXPECT_THAT(ann.labels(), Contains(shelf.after_next)) << shelf.wares;
        EXPECT_EQ(window_start(ann), shelf.last_start) << shelf.wares;
        // Ends this game, so that the next round loads the package again with its own number of
        // wares.
        stop();
    }
}

}  // namespace
}  // namespace ostwyn
