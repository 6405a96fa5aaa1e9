/*
 * Tests the shops through what a customer sees and what is left afterwards: the answer, the stock,
 * the inventories and the balances. Most tests let Ann own a shop at on_floor and Bob trade there,
 * while root tunes admin shops and sets balances. Where the order of checks matters, a test starts
 * with several obstacles at once and removes them one by one, so that each answer shows which
 * check comes next. Refused trades must leave goods and money as they were.
 */
#include "tests/mods/money/economy.h"

namespace ostwyn {
namespace {

struct Shops : Economy {
    InventoryList& stock() { return meta_at(on_floor).list("main"); }

    /// The shop's answer, if any, whether or not its screen shows the button.
    static std::string press(const TestPlayer& customer, const std::string& button) {
        // The click comes first so that the fields go to this shop's screen.
        customer.right_click(on_floor);
        customer.submit({{button, ""}});
        // Qualified because the fixture's own join, which brings a player into the game, hides the
        // function that strings lines together. Without an answer the result is "".
        return ostwyn::join(customer.heard(), "|");
    }

    void fill_stock_with(std::string_view stack_text) {
        for (int slot = 0; slot < stock().size(); ++slot) stock().set(slot, ItemStack::parse(stack_text));
    }

    TestPlayer ann = join("ann"), bob = join("bob"), root = join_admin();
};

TEST_F(Shops, AreCraftedFromALockedChestAndALockedSign) {
    EXPECT_EQ(crafted_from({{"default:chest_locked"}, {"locked_sign:sign_wall_locked"}}), "money:shop");
    EXPECT_EQ(crafted_from({{"locked_sign:sign_wall_locked"}, {"default:chest_locked"}}),
              "money:barter_shop");
}

TEST_F(Shops, RefuseAFaultySetUpInSilence) {
    ann.place("shop", on_floor);
    ann.right_click(on_floor);
    const ui::Fields sound = sale_terms("BS", "default:wood", "2", "3", "5");
    // Each pair spoils one field of otherwise sound terms, so that field alone explains the
    // refusal. An amount of 0.5 is refused here, while 2.5 passes in a later test.
    const std::pair<const char*, const char*> faults[] = {
        {"shopname", ""},  {"action", "b"},   {"nodename", "shop"}, {"nodename", ""},
        {"amount", "0.5"}, {"amount", "inf"}, {"costbuy", "-1"},    {"costsell", "nan"}};
    for (const auto& [field, text] : faults) {
        ui::Fields terms = sound;
        terms[field] = text;
        ann.submit(terms);
        EXPECT_EQ(meta_at(on_floor).hover_text(), "Untuned Shop (owned by ann)") << field << " " << text;
    }
    // Sound terms from a player who is neither owner nor admin leave the shop untuned.
    bob.right_click(on_floor);
    bob.submit(sound);
    EXPECT_EQ(meta_at(on_floor).text("form"), "yes");
    EXPECT_THAT(ann.heard(), IsEmpty());

    // An admin may tune a shop that belongs to someone else, and Ann stays its owner. Bob has not
    // clicked again, yet his screen now shows the offer.
    root.right_click(on_floor);
    root.submit(sound);
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Shop \"Corner\" (owned by ann)");
    EXPECT_THAT(bob.labels(), ElementsAre("You can buy and sell 2 default:wood"));
    EXPECT_THAT(bob.buttons(), ElementsAre("buttonbuy", "buttonsell"));
}

TEST_F(Shops, SellInTheOrderOfTheirChecks) {
    open_shop(ann, "money:shop", sale_terms("S", "default:wood", "2.5", "", "060"));
    bob.fill_up_with("default:dirt");
    root.say("/money set bob 59");
    // Three things stand in the way at once: an empty stock, a full inventory and 59 coins against
    // a price of 60. The answers show that they are checked in that order.
    EXPECT_EQ(press(bob, "buttonbuy"), "In the shop is not enough goods.");
    EXPECT_EQ(bob.screen().all<ui::Button>().at(0).label, "Buy(060)");
    fill_stock_with("default:wood");
    EXPECT_EQ(press(bob, "buttonbuy"), "In your inventory is not enough space.");
    bob.hold("");
    EXPECT_EQ(press(bob, "buttonbuy"), "You do not have enough money.");
    root.say("/money set bob 60");
    // A frozen account does not keep Bob from buying.
    root.say("/money freeze bob");
    EXPECT_EQ(press(bob, "buttonbuy"), "You bought 2.5 default:wood at a price of $060.");
    EXPECT_EQ(press(bob, "buttonsell"), "");

    // Of the batch of 2.5 two whole pieces move: 32 slots with one wood each leave 30. The price
    // "060" counts as 60, so Ann goes from 100 to 160.
    EXPECT_EQ(bob.count("default:wood"), 2);
    EXPECT_EQ(stock().count("default:wood"), 30);
    EXPECT_EQ(balance("bob"), 0);
    EXPECT_EQ(balance("ann"), 160);
}

TEST_F(Shops, BuyInTheOrderOfTheirChecks) {
    open_shop(ann, "money:shop", sale_terms("B", "default:wood", "120", "70", ""));
    fill_stock_with("default:dirt");
    // Here the customer's goods are checked first, then room in the stock, then the owner's money.
    // Ann pays 70 of her 100 for the first batch, and the 30 left are too few for a second.
    EXPECT_EQ(press(bob, "buttonsell"), "You do not have enough product.");
    bob.give("default:wood 240");
    EXPECT_EQ(press(bob, "buttonsell"), "In the shop is not enough space.");
    stock().take_all();
    EXPECT_EQ(press(bob, "buttonsell"), "You sold 120 default:wood at a price of $70.");
    EXPECT_EQ(press(bob, "buttonsell"), "The buyer is not enough money.");
    EXPECT_EQ(press(bob, "buttonbuy"), "");
    // A purchase, however many buttons come with it, and this shop makes none.
    root.say("/money set ann 70");
    bob.submit({{"buttonbuy", ""}, {"buttonsell", ""}});
    EXPECT_THAT(bob.heard(), IsEmpty());
    root.say("/money set ann 30");

    EXPECT_EQ(stock().count("default:wood"), 120);
    EXPECT_EQ(balance("bob"), 170);
    EXPECT_EQ(balance("ann"), 30);
}

TEST_F(Shops, HandOverTheVeryStacks) {
    // Wear and text set this pick apart from a new one, so a trade that took one item and made
    // another of the same name would be noticed.
    const ItemStack worn{"default:pick_wood", 1, 30000, "notched"};
    open_shop(ann, "money:shop", sale_terms("BS", "default:pick_wood", "1", "1", "1"));
    bob.set_wielded(worn);
    press(bob, "buttonsell");
    EXPECT_EQ(stock().get(0), worn);
    press(bob, "buttonbuy");
    EXPECT_EQ(bob.wielded(), worn);
}

TEST_F(Shops, MoveNothingWhenTheMoneyCannotMove) {
    // Set directly and not placed by a player, the shop belongs to nobody with an account.
    set_node(on_floor, "money:shop");
    root.right_click(on_floor);
    root.submit(sale_terms("S", "default:wood", "1", "", "5"));
    root.put("default:wood", "main");
    EXPECT_EQ(press(bob, "buttonbuy"), "The owner of this shop has no account.");

    meta_at(on_floor).set_text("owner", "ann");
    // 2^53 is the most a balance may hold, so Ann cannot take in 5 more.
    ASSERT_EQ(bank().set_money("ann", 0x1p53), money::Outcome::done);
    EXPECT_EQ(press(bob, "buttonbuy"), "The balance would be too large.");
    // Back to 0 before the disk breaks, so that saving is the one thing left that can fail.
    ASSERT_EQ(bank().set_money("ann", 0), money::Outcome::done);
    break_the_disk();
    EXPECT_EQ(press(bob, "buttonbuy"), "The accounts could not be saved. Nothing has changed.");
    EXPECT_THAT(errors(), SizeIs(1));
    // After three refusals, each at a different point, the one piece of wood and Bob's 100 are
    // still in place.
    EXPECT_EQ(stock().count("default:wood"), 1);
    EXPECT_EQ(balance("bob"), 100);
}

TEST_F(Shops, TradeOnlyWhatBothBalancesHoldExactly) {
    const std::string too_large = "The balance would be too large.",
                      too_fine = "Amount must have at most 14 decimal places.";
    // Customer and owner are the balances before the trade. A sum is refused if its number cannot
    // hold it or would not show it: 2^50 + 0.25 fits a double, but the shortest decimal that reads
    // back is 1125899906842624.2. At 2^40 the steps are finer, and the same 0.25 goes through.
    // With owned false the shop is an admin's, and the customer's balance is the only one to move.
    const struct {
        bool owned;
        const char* action;
        const char* price;
        double customer, owner;
        std::string reply;
    } cases[] = {
        {true, "S", "0.25", 100, 0x1p52, too_large},
        {true, "S", "0.25", 0x1p52, 100, too_large},
        {true, "B", "0.00001", 100, 1e12, too_large},
        {true, "S", "0.1", 100, 0, "You bought 1 default:wood at a price of $0.1."},
        {true, "S", "2.99", 100, 0x1p40, "You bought 1 default:wood at a price of $2.99."},
        {true, "S", "0.25", 100, 0x1p50, too_large},
        {false, "S", "0.5", 9007199254740991, 0, too_large},
        {false, "B", "0.5", 9007199254740990, 0, too_large},
        {true, "S", "0.25", 100, 0x1p40, "You bought 1 default:wood at a price of $0.25."},
        {true, "B", "0.25", 0x1p40, 100, "You sold 1 default:wood at a price of $0.25."},
        {false, "B", "0.5", 0x1p40, 0, "You sold 1 default:wood at a price of $0.5."},
        {true, "B", "4000000000000000", 0.25, 8e15, too_large},
        {true, "S", "10000", 100000, 97.70000000000002, "You bought 1 default:wood at a price of $10000."},
        {true, "S", "0.000000000000001", 100, 0, too_fine},
        {false, "B", "1e-300", 100, 0, too_fine},
    };
    Pos pos = on_floor;
    for (const auto& [owned, action, price, customer, owner, reply] : cases) {
        // Every case gets a fresh shop one step further on, so no terms or stock carry over from
        // the case before.
        pos.x += 1;
        for (const TestPlayer* player : {&ann, &bob, &root}) player->stand_by(pos);
        const bool buying = action == std::string_view("S");
        open_shop(owned ? ann : root, owned ? "money:shop" : "money:admin_shop",
                  sale_terms(action, "default:wood", "1", price, price), pos);
        // Null for an admin shop, for which the stock checks below are skipped.
        InventoryList* stock = owned ? &meta_at(pos).list("main") : nullptr;
        if (stock) stock->set(0, {"default:wood", 5});
        bob.main().take_all();
        bob.give("default:wood 5");
        ASSERT_EQ(bank().set_money("bob", customer), money::Outcome::done);
        ASSERT_EQ(bank().set_money("ann", owner), money::Outcome::done);
        // Taken after the balances are set, so that a refused trade can be held against the whole
        // file and not just two numbers.
        const auto file = world_file("accounts");

        bob.right_click(pos);
        bob.submit({{buying ? "buttonbuy" : "buttonsell", ""}});
        EXPECT_THAT(bob.heard(), ElementsAre(reply)) << action << " at " << price;
        const bool done = reply != too_large && reply != too_fine;
        // Seen from the customer: buying at 0.25 gives paid = 0.25 and moved = 1, selling gives
        // -0.25 and -1, and a refusal gives 0 for both.
        const double paid = done ? (buying ? 1 : -1) * *parse_number(price) : 0;
        const int moved = done ? (buying ? 1 : -1) : 0;
        EXPECT_EQ(balance("bob"), customer - paid) << action << " at " << price;
        EXPECT_EQ(balance("ann"), owner + (owned ? paid : 0)) << action << " at " << price;
        EXPECT_EQ(bob.count("default:wood"), 5 + moved) << action << " at " << price;
        if (stock) {
            EXPECT_EQ(stock->count("default:wood"), 5 - moved) << action << " at " << price;
        }
        if (!done) {
            EXPECT_EQ(world_file("accounts"), file) << action << " at " << price;
        }
    }
}

TEST_F(Shops, KeepStockAndNodeFromCustomers) {
    const Pos untuned = on_floor + Pos{2, 0, 0};
    ann.place("money:barter_shop", untuned);
    ASSERT_EQ(name_at(untuned), "money:barter_shop");
    EXPECT_FALSE(bob.dig(untuned));
    EXPECT_TRUE(ann.dig(untuned));
    EXPECT_EQ(name_at(untuned), "air");

    open_shop(ann, "money:barter_shop", barter_terms("default:wood", "1", "default:dirt", "1"));
    ann.right_click(on_floor);
    bob.right_click(on_floor);
    // Discards what was logged so far, so that the list below holds nothing from before the stock
    // was touched.
    logged();
    ann.put("default:wood 5", "main");
    bob.take("main");
    // Even the owner cannot dig a shop that still has goods in it; once she has emptied it, she
    // can.
    EXPECT_FALSE(ann.dig(on_floor));
    ann.take("main");
    EXPECT_THAT(logged(), ElementsAre("ann moves stuff to barter shop at (0,1,0)",
                                      "bob tried to access a barter shop belonging to ann at (0,1,0)",
                                      "ann takes stuff from barter shop at (0,1,0)"));
    EXPECT_FALSE(bob.dig(on_floor));
    EXPECT_TRUE(ann.dig(on_floor));
}

TEST_F(Shops, OfAdminsTradeWithNobodysMoneyAndGoods) {
    const ui::Fields terms = sale_terms("BS", "default:wood", "2", "3", "60");
    open_shop(ann, "money:admin_shop", terms);
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Untuned Admin Shop");
    // Having placed it gives Ann no right to dig an admin shop, nor to tune it.
    EXPECT_FALSE(ann.dig(on_floor));
    EXPECT_FALSE(engine().actions.dig(on_floor));
    root.right_click(on_floor);
    root.submit(terms);
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Admin Shop");

    EXPECT_EQ(press(bob, "buttonbuy"), "You bought 2 default:wood at a price of $60.");
    EXPECT_EQ(press(bob, "buttonbuy"), "You do not have enough money.");
    EXPECT_EQ(press(bob, "buttonsell"), "You sold 2 default:wood at a price of $3.");
    EXPECT_EQ(press(bob, "buttonsell"), "You do not have enough product.");
    // 100 - 60 + 3. The second purchase failed with 40 left, and the second sale for want of wood.
    EXPECT_EQ(balance("bob"), 43);
    EXPECT_EQ(balance("ann") + balance("root"), 200);
    EXPECT_TRUE(root.dig(on_floor));
}

TEST_F(Shops, NeverWrapAHugeBatchIntoASmallOne) {
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would be 1, and Bob's five pieces would be enough
    // for a sale.
    open_shop(root, "money:admin_shop", sale_terms("BS", "default:wood", "4294967297", "1", "1"));
    bob.give("default:wood 5");
    EXPECT_EQ(press(bob, "buttonsell"), "You do not have enough product.");
    EXPECT_EQ(press(bob, "buttonbuy"), "In your inventory is not enough space.");
}

TEST_F(Shops, BarterInTheOrderOfTheirChecks) {
    open_shop(ann, "money:barter_shop", barter_terms("default:diamond", "1", "default:mese_crystal", "9"));
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Barter Shop \"Swap\" (owned by ann)");
    // The order is goods in the shop, goods of the customer, room in the shop, room with the
    // customer.
    EXPECT_EQ(press(bob, "button"), "In the barter shop is not enough goods.");
    EXPECT_THAT(bob.labels(), ElementsAre("9 default:mese_crystal --> 1 default:diamond"));
    fill_stock_with("default:diamond");
    EXPECT_EQ(press(bob, "button"), "In your inventory is not enough goods.");
    bob.give("default:mese_crystal 9");
    bob.fill_up_with("default:dirt");
    // The diamond to be handed over would free a slot, as each holds just one, but room is judged
    // before anything leaves. The same goes for Bob's crystals below.
    EXPECT_EQ(press(bob, "button"), "In the barter shop is not enough space.");
    stock().set(0, {});
    EXPECT_EQ(press(bob, "button"), "In your inventory is not enough space.");
    bob.main().set(5, {});
    EXPECT_EQ(press(bob, "button"), "You exchanged 9 default:mese_crystal on 1 default:diamond.");
    EXPECT_EQ(bob.count("default:diamond"), 1);
    EXPECT_EQ(stock().count("default:mese_crystal"), 9);
}

TEST_F(Shops, OfAdminsBarterWithoutStock) {
    open_shop(root, "money:admin_barter_shop", barter_terms("default:wood", "150", "default:wood", "2"));
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Admin Barter Shop");
    bob.give("default:wood 3");
    EXPECT_EQ(press(bob, "button"), "You exchanged 2 default:wood on 150 default:wood.");
    // 3 - 2 + 150. The 150 come from no stock, since the node has no inventory lists at all.
    EXPECT_EQ(bob.count("default:wood"), 151);
    EXPECT_THAT(meta_at(on_floor).inventory().list_names(), IsEmpty());
}

}  // namespace
}  // namespace ostwyn
