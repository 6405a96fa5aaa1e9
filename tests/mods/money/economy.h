/*
 * Gives the money tests a game with three mods loaded, short ways to the accounts, and helpers
 * that set up shops the way a player does. The terms are built as form fields and handed to
 * open_shop.
 */
#pragma once

#include "mods/money/money.h"
#include "tests/support/game_test.h"

namespace ostwyn {

struct Economy : GameTest {
    Economy() : GameTest(only({"default", "locked_sign", "money"})) {}

    money::Money& bank() { return loaded<money::Money>(); }
    double balance(std::string_view name) { return bank().get_money(name); }
    TestPlayer join_admin() { return join("root", {"money", "money_admin"}); }

    /// A folder where the draft of the file belongs makes every write fail.
    void break_the_disk() { write_world_file("accounts.writing~/obstacle", ""); }

    /// Places a shop and submits its set-up screen.
    static void open_shop(const TestPlayer& owner, std::string_view kind, const ui::Fields& terms,
                          Pos pos = on_floor) {
        // The order matters: the node has to stand before it can be clicked, and the click opens
        // the screen that takes the terms.
        owner.place(kind, pos);
        owner.right_click(pos);
        owner.press("button", terms);
    }

    // Action "S" lets customers buy at costsell, "B" lets them sell at costbuy, "BS" both. Numbers
    // are text so that tests can pass faulty ones.
    static ui::Fields sale_terms(const char* action, const char* item, const char* amount,
                                 const char* owner_pays, const char* customer_pays) {
        return {{"shopname", "Corner"}, {"action", action},      {"nodename", item},
                {"amount", amount},     {"costbuy", owner_pays}, {"costsell", customer_pays}};
    }

    static ui::Fields barter_terms(const char* offered, const char* amount1, const char* wanted,
                                   const char* amount2) {
        return {{"bartershopname", "Swap"},
                {"nodename1", offered},
                {"amount1", amount1},
                {"nodename2", wanted},
                {"amount2", amount2}};
    }
};

}  // namespace ostwyn
