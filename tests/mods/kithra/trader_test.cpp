/*
 * Checks that no item is made or lost while an owner and two customers deal with one trader. The
 * fixture gives Tom a first trade and some stock; the tests move stacks through his screen, then
 * count them in the players' inventories and in his record. The stock is shared, whereas each
 * customer's offer and selected trade are their own, and an offer joins the stock only on
 * trade_accept. An owner who has selected a trade handles the stock itself through the same input
 * and output slots.
 */
#include "tests/mods/kithra/characters.h"

namespace ostwyn {
namespace {

/// Ann's trader gives 1 stone for 3 wood, and has 4 stone.
struct Traders : Characters {
    // The players are members with initialisers, so all three have joined before this body runs.
    // The right click opens Tom's screen, which add_trade and the put rely on.
    Traders() {
        ann.right_click(create(ann, "trade", "Tom"));
        add_trade("default:wood", "3", "default:stone", "1");
        ann.put("default:stone 4", "stock");
    }

    void add_trade(const char* buy, const char* qty_buy, const char* sell, const char* qty_sell) const {
        ann.press("trade_add",
                  {{"item_buy", buy}, {"qty_buy", qty_buy}, {"item_sell", sell}, {"qty_sell", qty_sell}});
    }
    // Until the customer selects another trade, the offer counts towards the first one.
    void offer(const TestPlayer& customer, std::string_view stack_text) {
        customer.right_click(npc("Tom"));
        customer.put(stack_text, "input");
    }
    // Rows count from 1, like the numbers in trade_delete_1.
    static void select(const TestPlayer& viewer, int row) {
        viewer.submit({{"inv_select", concat("CHG:", row)}});
    }
    static std::string in(const TestPlayer& viewer, std::string_view list) {
        return viewer.sees_in(viewer.shown(list)).stack_text();
    }
    /// The live trader's count, which its file must agree with.
    int stock(std::string_view item) {
        const Value live = npc("Tom").entity<kithra::Npc>()->record().metadata["inventory"][item];
        EXPECT_EQ(file("Tom.npc")["metadata"]["inventory"][item], live);
        return live.whole().value_or(0);
    }

    TestPlayer ann = join("ann"), bob = join("bob"), cat = join("cat");
};

TEST_F(Traders, OnlyTheOwnerEditsTheTrades) {
    // Amounts lose their fraction and stay between 1 and 2147483647: "0" and "many" become 1,
    // "2.7" becomes 2 and "1e30" the upper limit.
    add_trade("default:dirt", "0", "default:sand", "many");
    add_trade("default:sand", "2.7", "default:dirt", "1e30");
    ann.heard();
    add_trade("default:dirt", "1", "no:such", "1");
    EXPECT_THAT(ann.heard(), ElementsAre("Error: Invalid Item Name!"));
    EXPECT_THAT(list_of(ann).rows, ElementsAre("Wooden Planks (3) - Stone (1) [4]", "Dirt (1) - Sand (1) [0]",
                                               "Sand (2) - Dirt (2147483647) [0]"));

    bob.right_click(npc("Tom"));
    bob.submit({{"trade_add", ""}, {"item_buy", "default:dirt"}, {"item_sell", "default:stone"}});
    bob.submit({{"trade_delete_1", ""}});
    select(ann, 2);
    ann.press("trade_delete_2");
    EXPECT_THAT(list_of(ann).rows, ElementsAre(StartsWith("Wooden"), StartsWith("Sand")));
}

TEST_F(Traders, TwoCustomersShareTheStockButNotTheSlots) {
    offer(bob, "default:wood 10");
    offer(cat, "default:wood 9");
    select(ann, 1);
    EXPECT_EQ(in(bob, "input"), "default:wood 10");
    EXPECT_EQ(in(cat, "output"), "default:stone 3");

    // Bob's 10 wood cover three trades, so he gets 3 of the 4 stone, and Cat's preview must drop
    // from 3 to the 1 that is left.
    bob.press("trade_accept");
    EXPECT_EQ(in(cat, "output"), "default:stone");
    cat.press("trade_accept");
    EXPECT_EQ(bob.count("default:stone"), 3);
    EXPECT_EQ(cat.count("default:stone"), 1);

    // Both offers went into the stock whole, 10 + 9 = 19 wood, of which Ann takes 5 and leaves 14.
    // No stone is left for her to take.
    ann.take("output");
    ann.take("input", 0, 5);
    EXPECT_EQ(ann.count("default:stone"), 0);
    EXPECT_EQ(ann.count("default:wood"), 5);
    EXPECT_EQ(stock("default:wood"), 14);
    EXPECT_EQ(stock("default:stone"), 0);
}

TEST_F(Traders, APreviewIsNeverAnItem) {
    offer(bob, "default:wood 3");
    bob.press("trade_accept");
    offer(cat, "default:wood 6");
    select(ann, 1);
    for (const TestPlayer& viewer : {ann, cat}) {
        // The dirt fills slot 0, so the moves below also try to swap a real item with what the
        // output shows.
        viewer.hold("default:dirt");
        viewer.transfer(viewer.shown("output"), viewer.shown("input"));
        viewer.transfer(viewer.shown("output"), viewer.own("main", 0));
        viewer.transfer(viewer.own("main", 0), viewer.shown("output"));
    }
    cat.take("output");
    ann.transfer(ann.shown("output"), ann.shown("stock"));
    ann.transfer(ann.own("main", 0), ann.shown("input"));
    ann.submit({{"trade_accept", ""}});
    EXPECT_EQ(stock("default:stone"), 3);
    EXPECT_EQ(stock("default:wood"), 3);

    // Clearing Tom hands back Cat's open offer of 6 wood, but nobody is given his stock.
    ann.say("/kithra clear Tom");
    EXPECT_EQ(ann.count("default:stone") + ann.count("default:wood") + cat.count("default:stone"), 0);
    EXPECT_EQ(cat.count("default:wood"), 6);
}

TEST_F(Traders, AcceptFollowsTheCustomersOwnSelectionAndDropsWhatDoesNotFit) {
    add_trade("default:wood", "1", "default:dirt", "50");
    ann.put("default:dirt 99", "stock");
    ann.put("default:dirt 99", "stock");
    offer(bob, "default:wood 3");
    offer(cat, "default:wood 3");
    select(bob, 2);
    select(ann, 1);
    ann.press("trade_delete_1");

    // Cat's trade is gone, and her accept must not slide to the dirt trade that moved up into row
    // 1. Bob's choice follows his trade there.
    cat.press("trade_accept");
    EXPECT_EQ(cat.count("default:dirt"), 0);
    bob.fill_up_with("default:sand 99");
    bob.hold("");
    // Three wood buy 150 of the 198 dirt. The one emptied slot takes 99, 51 fall to the ground and
    // 48 stay in stock.
    bob.press("trade_accept");
    EXPECT_EQ(bob.count("default:dirt"), 99);
    EXPECT_EQ(dropped(), (Counts{{"default:dirt", 51}}));
    EXPECT_EQ(stock("default:dirt"), 48);
}

TEST_F(Traders, WornToolsStayOutOfTheStock) {
    add_trade("default:pick_steel", "1", "default:stone", "1");
    // The stock is a bare count for each item, so it could not remember this wear of 500.
    const ItemStack worn{"default:pick_steel", 1, 500};
    bob.right_click(npc("Tom"));
    for (const auto& [player, list] : {std::pair(ann, "stock"), {bob, "input"}}) {
        player.set_wielded(worn);
        player.transfer(player.own("main", 0), player.shown(list));
    }
    bob.press("trade_accept");
    ann.say("/kithra save Tom");
    EXPECT_EQ(stock("default:pick_steel"), 0);

    ann.leave();
    travel(bob, far_away);
    cat.leave();
    step();
    EXPECT_EQ(bob.wielded(), worn);
    EXPECT_EQ(rejoin("ann").wielded(), worn);
}

TEST_F(Traders, NoReloadOrCrashMakesOrDestroysItems) {
    ann.say("/kithra save Tom");
    select(ann, 1);
    ann.take("output", 0, 3);
    // The file saved at the start said 4 stone. Going back to that would leave Ann with 3 and Tom
    // with 4, which makes 7 out of 4.
    ann.say("/kithra reload Tom");
    step(0.6);
    offer(bob, "default:wood 7");
    step(2);
    crash();

    ann = rejoin("ann");
    EXPECT_EQ(ann.count("default:stone"), 3);
    EXPECT_EQ(stock("default:stone"), 1);
    EXPECT_EQ(rejoin("bob").count("default:wood"), 7);
}

TEST_F(Traders, NothingChangesHandsWhileTheFileCannotBeWritten) {
    offer(bob, "default:wood 3");
    const Lines complaints = with_unwritable("Tom.npc", [&] {
        bob.press("trade_accept");
        select(ann, 1);
        ann.transfer(ann.shown("output"), ann.own("craft", 4));
        ann.put("default:stone 5", "stock");
    });
    // One complaint each for the accept, the take and the put, and each must leave its items where
    // they were.
    EXPECT_EQ(std::ranges::count(complaints, "Failed to save NPC Tom"), 3);
    EXPECT_EQ(stock("default:stone"), 4);

    ann.say("/kithra clear Tom");
    EXPECT_TRUE(ann.inventory()["craft"].is_empty());
    EXPECT_EQ(ann.count("default:stone"), 5);
    EXPECT_EQ(bob.count("default:wood"), 3);
    EXPECT_EQ(bob.count("default:stone"), 0);
}

}  // namespace
}  // namespace ostwyn
