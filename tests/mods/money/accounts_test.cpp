/*
 * Drives the money package through chat commands and direct bank calls, then compares replies,
 * balances and the raw text of the accounts file. The first group covers storage: when the file is
 * written, how balances return after a crash, what happens to legacy and damaged files, and which
 * settings loading demands. The second covers the command, including sums near 2^53, where doubles
 * stop holding every whole number. Accounts start at 100 unless a test writes other settings.
 */
#include "tests/mods/money/economy.h"

namespace ostwyn {
namespace {

using Accounts = Economy;

TEST_F(Accounts, AreFirstWrittenByAChangeAndSurviveACrash) {
    auto root = join_admin();
    join("ann");
    EXPECT_EQ(bank().set_money("nobody", 5), money::Outcome::no_account);
    EXPECT_FALSE(world_file("accounts"));

    root.say("/money set ann 2.5");
    root.say("/money freeze ann");
    // Root is not frozen, yet the command leaves an explicit false and the starting 100 in the
    // file.
    root.say("/money unfreeze root");
    EXPECT_EQ(world_file("accounts"),
              R"({"ann":{"frozen":true,"money":2.5},"root":{"frozen":false,"money":100}})"
              "\n");
    crash();
    EXPECT_EQ(balance("ann"), 2.5);
    EXPECT_TRUE(bank().is_frozen("ann"));
}

TEST_F(Accounts, TakeOverALegacyFileOnlyWhenItIsUsableAndSaved) {
    // Ann's number is read despite the space and the word around it. Bob's is infinite and dan's,
    // 10^17, lies beyond 2^53, so both keep the starting 100 and their old files stay.
    write_world_file("money_ann.txt", " 150 coins\n");
    write_world_file("money_bob.txt", "inf");
    write_world_file("money_cat.txt", "7");
    write_world_file("money_dan.txt", "100000000000000000");
    auto ann = join("ann");
    join("bob");
    join("dan");
    step(3);
    EXPECT_THAT(*world_file("accounts"), HasSubstr("150"));
    EXPECT_FALSE(world_file("money_ann.txt"));
    for (const char* name : {"bob", "dan"}) {
        EXPECT_EQ(balance(name), 100) << name;
        EXPECT_TRUE(world_file(concat("money_", name, ".txt"))) << name;
    }

    ann.leave();
    // Ann has an account by now, so an old file that turns up again is ignored.
    write_world_file("money_ann.txt", "999");
    rejoin("ann");
    EXPECT_EQ(balance("ann"), 150);

    // With the disk failing, the old file holds the last copy of cat's 7, and it has to stay until
    // the accounts file has taken the amount over.
    break_the_disk();
    join("cat");
    step(3);
    EXPECT_THAT(errors(), SizeIs(1));
    EXPECT_EQ(world_file("money_cat.txt"), "7");
}

TEST_F(Accounts, ADamagedFileIsKept) {
    join_admin().say("/money set root 7");
    stop();
    write_world_file("accounts", "{\"root\":");
    // The text is not valid JSON, so the 7 cannot come from it and has to be recovered from
    // elsewhere. The broken text is kept unchanged under another name.
    EXPECT_EQ(balance("root"), 7);
    EXPECT_THAT(errors(), SizeIs(1));
    EXPECT_EQ(world_file("accounts.set-aside-1"), "{\"root\":");

    stop();
    // Valid JSON with one bad entry: root's 8 is taken from the file although ann's money is no
    // number, and the full text is kept as a copy.
    const std::string half_sound = R"({"ann":{"money":"much"},"root":{"money":8}})";
    write_world_file("accounts", half_sound);
    EXPECT_EQ(balance("root"), 8);
    EXPECT_THAT(errors(), SizeIs(1));
    EXPECT_EQ(world_file("accounts.damaged-1"), half_sound);

    stop();
    const std::string too_rich =
        R"({"ann":{"frozen":true,"money":100000000000000000},"bob":{"money":-1e300}})";
    write_world_file("accounts", too_rich);
    // Amounts beyond the range are pulled to its ends, 2^53 and -2^53, while the frozen flag
    // survives. The copy gets number 2 because damaged-1 is taken.
    EXPECT_EQ(balance("ann"), 0x1p53);
    EXPECT_TRUE(bank().is_frozen("ann"));
    EXPECT_EQ(balance("bob"), -0x1p53);
    EXPECT_THAT(errors(), SizeIs(3));
    EXPECT_EQ(world_file("accounts.damaged-2"), too_rich);
    EXPECT_THAT(*world_file("accounts"), HasSubstr(R"("ann":{"frozen":true,"money":9007199254740992})"));
}

TEST_F(Accounts, NeedAllThreeSettings) {
    // INITIAL_MONEY is missing here. The next try has it, but 1e17 exceeds 2^53, so loading throws
    // both times.
    write_package_file("money/settings.txt", "CURRENCY_PREFIX = ''\nCURRENCY_POSTFIX = ' gold'\n");
    EXPECT_ANY_THROW(game());
    write_package_file("money/settings.txt",
                       "CURRENCY_PREFIX = ''\nCURRENCY_POSTFIX = ' gold'\nINITIAL_MONEY = 1e17");
    EXPECT_ANY_THROW(game());
    write_package_file("money/settings.txt",
                       "CURRENCY_PREFIX = ''\nCURRENCY_POSTFIX = ' gold'\nINITIAL_MONEY = 3");
    EXPECT_THAT(join("ann").say("/money"), Contains("  money: 3 gold;"));
}

using MoneyCommand = Economy;

TEST_F(MoneyCommand, AnswersEveryForm) {
    auto root = join_admin(), ann = join("ann"), bob = join("bob");
    const std::string denied =
        "You don't have permission to run this command (missing privileges: money_admin)";
    const std::string note = "Note: \"bob\" account is frozen.";
    // The rows run in order on the same three accounts, so a row moved or added can shift the
    // amounts after it. Bob goes from 100 to 101.5, is set to 4, then has 12, 10, 0 and last 2^53.
    // Replies about too little money name the shortfall: ann, with 98.5, lacks 1.5 of 100. A row
    // without a last field asserts that bob hears nothing.
    const struct {
        const TestPlayer& caller;
        const char* line;
        Lines replies, bob_hears;
    } script[] = {
        {ann, "/money", {"Account ann:", "  money: $100;", "  is frozen: no."}},
        {ann, "/money pay  bob   01.5 extra", {"bob took your $1.5."}, {"ann sent you $1.5."}},
        {ann, "/money pay bob 100", {"You don't have enough $1.5."}},
        {ann, "/money pay ann 98.5", {"ann sent you $98.5.", "ann took your $98.5."}},
        {ann, "/money pay bob -0.5", {"Amount must be greater than -1."}},
        {ann, "/money pay bob nan", {"Amount must be a number."}},
        {ann, "/money set bob 1e999", {"Amount must be a number."}},
        {ann, "/money pay bob", {"Invalid parameters (see /help money)"}},
        {ann, "/money give bob 5", {"Invalid parameters (see /help money)"}},
        {ann, "/money set nobody 5", {"\"nobody\" account don't exist."}},
        {ann, "/money bob", {denied}},
        {ann, "/money freeze nobody", {denied}},
        {ann, "/money take bob 5", {denied}},
        {root, "/money pay", {"\"pay\" account don't exist."}},
        {root, "/money freeze bob", {"\"bob\" account is frozen."}},
        {root, "/money bob", {"Account bob:", "  money: $101.5;", "  is frozen: yes."}},
        {ann, "/money pay bob 1", {"\"bob\" account is frozen."}},
        {bob, "/money pay ann 1", {"Your account is frozen."}},
        {root, "/money set bob 4", {note, "bob $4"}},
        {root, "/money take bob 10", {note, "Player named \"bob\" do not have enough $6."}},
        {root, "/money unfreeze bob", {"\"bob\" account isn't frozen."}},
        {root, "/money inc bob 8", {"bob $12"}},
        {root, "/money dec bob 13", {"Player named \"bob\" do not have enough $1."}},
        {root, "/money dec bob 2", {"bob $10"}},
        {root, "/money take bob 10", {"You took bob's $10."}, {"root took your $10."}},
        {root, "/money inc bob 9007199254740992", {"bob $9.007199254741e+15"}},
        {root, "/money inc bob 1", {"The balance would be too large."}},
    };
    for (const auto& [caller, line, replies, bob_hears] : script) {
        EXPECT_EQ(caller.say(line), replies) << line;
        EXPECT_EQ(bob.heard(), bob_hears) << line;
    }
    EXPECT_EQ(balance("ann"), 98.5);
    EXPECT_EQ(balance("root"), 110);
    EXPECT_EQ(balance("bob"), 0x1p53);
}

TEST_F(MoneyCommand, KeepsBalancesWhereEveryWholeAmountIsExact) {
    auto root = join_admin(), ann = join("ann"), bob = join("bob");
    const Lines too_large{"The balance would be too large."};
    // 100 and 9007199254740893 make 2^53 + 1, which rounds to 2^53.
    for (const char* line : {"/money set ann 100000000000000000", "/money inc ann 9007199254740893"})
        EXPECT_EQ(root.say(line), too_large) << line;
    EXPECT_EQ(balance("ann"), 100);

    root.say("/money set ann 9007199254740992");
    // Doubles hold every whole number up to 2^53, so ten payments of 1 take exactly 10 even from
    // the very top.
    for (int payment = 0; payment < 10; ++payment) ann.say("/money pay bob 1");
    EXPECT_EQ(balance("ann"), 0x1p53 - 10);
    EXPECT_EQ(balance("bob"), 110);

    // Bob now has 2^53 - 2: adding 3 would pass the limit, adding 2 lands on it and is allowed,
    // and after that not even 1 fits.
    root.say("/money set bob 9007199254740990");
    EXPECT_EQ(ann.say("/money pay bob 3"), too_large);
    EXPECT_EQ(ann.say("/money pay bob 2"), Lines{"bob took your $2."});
    EXPECT_EQ(ann.say("/money pay bob 1"), too_large);
    EXPECT_EQ(root.say("/money take bob 1"), Lines{"You took bob's $1."});
    EXPECT_EQ(balance("ann"), 0x1p53 - 12);
    EXPECT_EQ(balance("bob"), 0x1p53 - 1);
    EXPECT_EQ(balance("root"), 101);
}

TEST_F(MoneyCommand, MovesBalancesByExactlyTheAmountOrNotAtAll) {
    auto root = join_admin(), ann = join("ann"), bob = join("bob");
    const Lines too_large{"The balance would be too large."};
    // The first three numbers are the balances before the command, the last three those after it.
    // Refused rows leave the last three at zero, and the loop does not read them. At 10^12
    // neighbouring doubles lie about 0.00012 apart, so taking 0.00001 would change nothing there
    // while the other side gained it.
    const struct {
        double ann, bob, root;
        const TestPlayer& caller;
        const char* line;
        Lines replies;
        double ann_after, bob_after, root_after;
    } cases[] = {
        // The receiver would gain a quarter that the payer cannot lose, or the other way round.
        {0x1p52, 100, 0, ann, "/money pay bob 0.25", too_large},
        {100, 0x1p52, 0, ann, "/money pay bob 0.25", too_large},
        {1e12, 100, 0, ann, "/money pay bob 0.00001", too_large},
        {100, 1e12, 0, ann, "/money pay bob 0.00001", too_large},
        {0.5, 0x1p52, 0, ann, "/money pay bob 0.5", too_large},
        {100, 100, 0x1p52, root, "/money take bob 0.25", too_large},
        {0, 9007199254740990, 0, root, "/money inc bob 0.5", too_large},
        {0, 0x1p53, 0, root, "/money dec bob 0.5", too_large},
        {0, 1e12, 0, root, "/money dec bob 0.00001", too_large},
        // A tenth is no binary fraction, but the file shows it, and what it is taken from, as typed.
        {100, 0, 0, ann, "/money pay bob 0.1", {"bob took your $0.1."}, 99.9, 0.1, 0},
        {0.3, 0.1, 0, ann, "/money pay bob 0.2", {"bob took your $0.2."}, 0.1, 0.3, 0},
        {0.1, 0, 0, ann, "/money pay bob 0.1", {"bob took your $0.1."}, 0, 0.1, 0},
        {1e12, 0, 0, ann, "/money pay bob 0.001", {"bob took your $0.001."}, 999999999999.999, 0.001, 0},
        // A balance that earlier sums left a hair off a decimal loses the hair where the sum cannot keep it.
        {100, 97.70000000000002, 0, ann, "/money pay bob 2.99", {"bob took your $2.99."}, 97.01, 100.69, 0},
        {100, 84.33000000000003, 0, ann, "/money pay bob 50", {"bob took your $50."}, 50, 134.33, 0},
        // Where the decimal sum has more digits than a balance can show, a fraction is refused.
        {0x1p50, 100, 0, ann, "/money pay bob 0.25", too_large},
        {0x1p52, 100, 0, ann, "/money pay bob 1", {"bob took your $1."}, 0x1p52 - 1, 101, 0},
        {0x1p40, 100, 0, ann, "/money pay bob 0.25", {"bob took your $0.25."}, 0x1p40 - 0.25, 100.25, 0},
        {100,
         100,
         0x1p40,
         root,
         "/money take bob 0.25",
         {"You took bob's $0.25."},
         100,
         99.75,
         0x1p40 + 0.25},
        {0, 0x1p52, 0, root, "/money inc bob 4503599627370496", {"bob $9.007199254741e+15"}, 0, 0x1p53, 0},
        {0, 9007199254740990, 0, root, "/money dec bob 0.5", too_large},
        {0, 0.75, 0, root, "/money dec bob 0.5", {"bob $0.25"}, 0, 0.25, 0},
    };
    for (const auto& c : cases) {
        // Every row starts from freshly set balances, so unlike the script above these rows do not
        // build on one another.
        for (const auto& [name, start] : {std::pair{"ann", c.ann}, {"bob", c.bob}, {"root", c.root}})
            ASSERT_EQ(bank().set_money(name, start), money::Outcome::done);
        const auto file = world_file("accounts");
        // Drops what an earlier row told bob, since a completed payment leaves its message unread
        // and would spoil the silence checked for refused rows.
        bob.heard();
        EXPECT_EQ(c.caller.say(c.line), c.replies) << c.line << " at " << c.ann << ", " << c.bob;
        const bool refused = c.replies == too_large;
        // Compared exactly: 0.3 - 0.2 in plain doubles is 0.09999999999999998, which would fail
        // the row that expects 0.1.
        EXPECT_EQ(balance("ann"), refused ? c.ann : c.ann_after) << c.line;
        EXPECT_EQ(balance("bob"), refused ? c.bob : c.bob_after) << c.line;
        EXPECT_EQ(balance("root"), refused ? c.root : c.root_after) << c.line;
        if (refused) {
            EXPECT_EQ(world_file("accounts"), file) << c.line;
            EXPECT_THAT(bob.heard(), IsEmpty()) << c.line;
        }
    }
}

TEST_F(MoneyCommand, RefusesEveryOneOfEightQuartersAtTwoToTheFiftySecond) {
    auto root = join_admin(), ann = join("ann");
    join("bob");
    root.say("/money set ann 4503599627370496");
    // At 2^52, taking 0.25 rounds back to 2^52, while bob could add it. Unrefused, eight such
    // payments would make 2 out of nothing.
    for (int payment = 0; payment < 8; ++payment)
        EXPECT_EQ(ann.say("/money pay bob 0.25"), Lines{"The balance would be too large."});
    EXPECT_THAT(*world_file("accounts"),
                HasSubstr(R"("ann":{"money":4503599627370496},"bob":{"money":100})"));

    // At 2^40 a quarter fits: eight of them move exactly 2, down to 1099511627774 and up to 102.
    root.say("/money set ann 1099511627776");
    for (int payment = 0; payment < 8; ++payment) ann.say("/money pay bob 0.25");
    EXPECT_THAT(*world_file("accounts"), HasSubstr(R"("ann":{"money":1099511627774},"bob":{"money":102})"));
    // Ten plain additions of 0.1 from zero give 0.9999999999999999, so whole numbers in the file
    // show that the decimal sums leave no remainder.
    for (int payment = 0; payment < 10; ++payment) ann.say("/money pay bob 0.1");
    EXPECT_THAT(*world_file("accounts"), HasSubstr(R"("ann":{"money":1099511627773},"bob":{"money":103})"));
}

TEST_F(MoneyCommand, ChangesNothingWhenTheWriteFails) {
    auto ann = join("ann"), bob = join("bob");
    // Broken after both have joined, so the payment meets the failing write. Both sides must still
    // have 100, and bob must not hear of money he did not get.
    break_the_disk();
    EXPECT_THAT(ann.say("/money pay bob 5"),
                ElementsAre("The accounts could not be saved. Nothing has changed."));
    EXPECT_THAT(errors(), SizeIs(1));
    EXPECT_THAT(bob.heard(), IsEmpty());
    EXPECT_EQ(balance("ann"), 100);
    EXPECT_EQ(balance("bob"), 100);
}

}  // namespace
}  // namespace ostwyn
