/*
 * Plays two thousand random turns among three players and five shops, and checks after each one
 * that money and items still add up to what they were at the start. A turn is a payment, a move of
 * stacks between a player and an open shop, or a press of random buttons. Now and then the world
 * is stopped or crashed and loaded again, so what was saved has to add up as well.
 */
#include "tests/mods/money/economy.h"

namespace ostwyn {
namespace {

constexpr const char* names[] = {"ann", "bob", "cat"};
constexpr Pos shops[] = {{-2, 1, 0}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};

struct Market : Economy {
    void open() {
        for (const char* name : names) players.push_back(join(name));
        // A batch of 120 is more than any single stack dealt out below, which holds at most 99, so
        // this trade has to draw on several stacks.
        open_shop(players[0], "money:shop", sale_terms("BS", "default:wood", "120", "45", "60"), shops[0]);
        open_shop(players[1], "money:shop", sale_terms("BS", "default:pick_wood", "2", "50", "70"), shops[1]);
        open_shop(players[2], "money:shop", sale_terms("S", "default:dirt", "3", "", "2"), shops[2]);
        open_shop(players[0], "money:barter_shop",
                  barter_terms("default:pick_wood", "1", "default:wood", "40"), shops[3]);
        open_shop(players[1], "money:barter_shop", barter_terms("default:dirt", "5", "default:dirt", "70"),
                  shops[4]);

        // Nearly full, so that trades also fail for want of room.
        for (InventoryList* list : lists())
            for (int slot = 0; slot < 30; ++slot)
                list->set(slot, slot % 3 == 0
                                    ? ItemStack{"default:pick_wood", 1, random.between(0, 60000)}
                                    : ItemStack{slot % 3 == 1 ? "default:wood" : "default:dirt",
                                                random.between(1, 99), 0, random.one_in(4) ? "marked" : ""});
    }

    std::vector<InventoryList*> lists() {
        std::vector<InventoryList*> all;
        for (const TestPlayer& player : players) all.push_back(&player.main());
        for (const Pos shop : shops) all.push_back(&meta_at(shop).list("main"));
        return all;
    }

    /// Items that differ in wear or text count apart.
    std::map<std::string, double> wealth() {
        // Prices and payments here are whole numbers, so sums in double stay exact and two maps
        // can be compared with ==. An item that vanishes altogether shows as a missing key.
        std::map<std::string, double> sums;
        for (const char* name : names) {
            EXPECT_GE(balance(name), 0);
            sums["money"] += balance(name);
        }
        for (const InventoryList* list : lists())
            for (const ItemStack& stack : list->stacks())
                if (!stack.empty()) sums[concat(stack.name, " ", stack.wear, " ", stack.text)] += stack.count;
        return sums;
    }

    void act(const TestPlayer& player) {
        if (random.one_in(5)) {
            player.say(concat("/money pay ", random.pick(names), " ", random.between(-5, 80)));
            return;
        }
        player.right_click(random.pick(shops));
        if (random.one_in(4)) {
            const SlotRef own = TestPlayer::own("main", random.between(0, 31));
            const SlotRef stocked = player.shown("main", random.between(0, 31));
            return random.one_in(2) ? player.transfer(own, stocked) : player.transfer(stocked, own);
        }
        // One submission in four carries set-up terms, 99 default:mese at a price of 0, though the
        // shops are already set up.
        ui::Fields forged =
            random.one_in(4) ? sale_terms("BS", "default:mese", "99", "0", "0") : ui::Fields();
        for (const char* button : {"buttonbuy", "buttonsell", "button"})
            if (random.one_in(2)) forged[button] = "";
        player.submit(forged);
        // Cut at the first digit, "You bought 120 default:wood..." counts as "You bought "; an
        // answer without digits is counted whole.
        for (const std::string& line : player.heard())
            ++answers[line.substr(0, line.find_first_of("0123456789"))];
    }

    void come_back(bool after_crash) {
        if (after_crash)
            crash();
        else
            stop();
        players.clear();
        for (const char* name : names) players.push_back(rejoin(name));
    }

    Random random{7};
    std::vector<TestPlayer> players;
    Counts answers;
};

TEST_F(Market, NeitherMakesNorDestroysMoneyOrItems) {
    open();
    come_back(false);
    const auto at_first = wealth();
    for (int turn = 1; turn <= 2000; ++turn) {
        act(random.pick(players));
        // Turns 400, 1200 and 2000 stop the world, 800 and 1600 crash it. The comparison comes
        // after the reload.
        if (turn % 400 == 0) come_back(turn % 800 == 0);
        ASSERT_EQ(wealth(), at_first) << "after turn " << turn;
    }
    // Sums would also hold if no trade ever went through, so each of these outcomes must have come
    // up more than five times.
    for (const char* answer : {"You bought ", "You sold ", "You exchanged ",
                               "In your inventory is not enough space.", "You do not have enough money."})
        EXPECT_GT(answers[answer], 5) << answer;
}

}  // namespace
}  // namespace ostwyn
