/*
 * Checks who is let into the game, who is refused or cut off, and what the other players hear of
 * it. A test connects a page with knock or enter, and reads the verdict from its welcome message
 * or from goodbye, the reason its connection ended. Time is the test's own clock, now, which run
 * moves on and tests may push forward, but password checks take real time and have to be awaited.
 * Calling restart_server shows what outlasts a server: accounts, privileges and the players'
 * records.
 */
#include "engine/core/disk.h"
#include "engine/storage/database.h"
#include "engine/storage/sqlite.h"
#include "tests/server/server_test.h"

namespace ostwyn {
namespace {

using Joining = ServerTest;

/// The chat lines that have come to the page since it was last asked.
std::vector<std::string> lines(Page& page) {
    // Taking the messages also removes them, so some tests call this only to discard the lines so
    // far.
    std::vector<std::string> texts;
    for (const Value& message : page.take("chat")) texts.push_back(message["text"].text().value());
    return texts;
}

TEST_F(Joining, AnAccountOutlastsTheServerAndOwnsItsNameInEveryCase) {
    EXPECT_THAT(knock("Ann", "hunter-two").take("welcome"), SizeIs(1));
    EXPECT_THAT(logged(), Each(Not(HasSubstr("hunter-two"))));
    restart_server();

    // Another spelling meets the existing account and its password. Were case to count, aNN would
    // be a free name and get in.
    EXPECT_THAT(knock("aNN", "guess").goodbye(), StartsWith("Wrong password"));
    EXPECT_THAT(engine().players.connected(), IsEmpty());
    // The welcome carries the name as it was first registered, not as it was typed this time.
    EXPECT_EQ(knock("ann", "hunter-two").take("welcome").at(0)["name"], Value("Ann"));

    const auto file = folder.path() / "passwords.json";
    using std::filesystem::perms;
    // The modes must be equal, so a permission for the group or for others fails the test.
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
    EXPECT_THAT(*read_file(file), AllOf(HasSubstr("$argon2id$"), Not(HasSubstr("hunter-two"))));
}

TEST_F(Joining, AnUnreadablePasswordFileKeepsTheServerFromStarting) {
    // The broken file has to be in place before the first call of server(), which is what starts
    // it. replace_file returns something false when it succeeds.
    ASSERT_FALSE(replace_file(folder.path() / "passwords.json", R"({"ann": "$argon)"));
    EXPECT_THROW(server(), std::runtime_error);
}

TEST_F(Joining, BadNamesEmptyPasswordsAndSilenceAreRefused) {
    // The names are an empty one, two with characters that are not allowed, and one that is 21
    // characters long.
    for (const char* name : {"", "../ann", "ann bob", "a-name-of-21-letters-"})
        EXPECT_THAT(knock(name).goodbye(), StartsWith("A name is")) << name;
    EXPECT_EQ(knock("ann", "").goodbye(), "Choose a password.");

    // One page never speaks and the other chats before it has joined. Both must be ended, each
    // with its own reason.
    Page &silent = connect(), &hasty = connect();
    hasty.say("chat", {{"text", "hello"}});
    run(20);
    EXPECT_THAT(silent.goodbye(), HasSubstr("did not ask"));
    EXPECT_THAT(hasty.goodbye(), HasSubstr("could not read"));
}

TEST_F(Joining, GuessingGetsSlowerFromThatAddressAlone) {
    // Creates the account, so that the guesses that follow meet a password to fail against.
    knock("ann").close();
    for (int guess = 0; guess < 4; ++guess) knock("ann", "guess");

    Seconds before = now;
    // The capitals show that another spelling of the name does not shorten the wait.
    knock("ANN", "guess");
    // Four wrong guesses make the fifth wait about eight seconds, and 7.9 leaves room for
    // rounding.
    EXPECT_GE(now - before, 7.9);

    knock("ann", "guess");
    before = now;
    // The right password from another address gets in at once, although the same account is being
    // guessed at.
    EXPECT_THAT(knock_from("198.51.100.2", "ann").take("welcome"), SizeIs(1));
    EXPECT_LT(now - before, 0.5);
}

TEST_F(Joining, AnAttemptWaitsAMinuteAtMostAndIsThenTurnedAway) {
    knock("ann").close();
    std::vector<Page*> guesses;
    // All ten ask together from one address, so they have to wait for one another.
    for (int count = 0; count < 10; ++count) {
        Page& page = connect();
        page.from = "203.0.113.5";
        page.say("join", {{"name", "ann"}, {"password", "guess"}});
        guesses.push_back(&page);
    }
    const auto ended_with = [&](std::string_view reason) {
        return std::ranges::count_if(guesses, [&](const Page* page) {
            return !page->goodbye().empty() && page->goodbye().starts_with(reason);
        });
    };
    // Just before the minute is over nobody has been turned away for waiting, yet some are still
    // without a verdict.
    run(59);
    EXPECT_EQ(ended_with("Too many attempts"), 0);
    EXPECT_LT(ended_with("Wrong password"), 10);

    // The one that is being checked just then ends when its check does, which takes real time.
    run(2);
    for (Page* page : guesses) await_verdict(*page);
    // The two endings together account for all ten pages, so none is left open or ended for
    // another reason.
    EXPECT_EQ(ended_with("Wrong password") + ended_with("Too many attempts to join came from your address"),
              10);
    // At least three must have waited the whole minute without being checked.
    EXPECT_GE(ended_with("Too many attempts"), 3);
    EXPECT_THAT(knock_from("198.51.100.2", "ann").take("welcome"), SizeIs(1));
}

TEST_F(Joining, AFloodFromOneAddressHoldsBackAnothersLoginByOneRoundOfChecksAtMost) {
    // The thirty bots are all new accounts from one address. Under a lower limit they would be
    // refused for that, and would not compete for checks.
    configure("new_accounts_per_hour", "100");
    knock("ann").close();
    std::vector<Page*> flood;
    for (int count = 0; count < 30; ++count) {
        Page& page = connect();
        page.from = "100.64.0.9";
        page.say("join", {{"name", concat("bot", count)}, {"password", "secret"}});
        flood.push_back(&page);
    }
    // Lets the flood's checks begin before ann asks, so that she really has to wait behind some of
    // them.
    run();

    // Four checks under way when ann asks, and three that start beside hers, make the limit of
    // seven used below. A bot counts once its page has been sent anything.
    EXPECT_THAT(knock("ann").take("welcome"), SizeIs(1));
    // Up to four checks run at once: those under way when she asked, and those that began beside hers.
    EXPECT_LE(std::ranges::count_if(flood, [](const Page* page) { return !page->transcript.empty(); }), 7);
}

TEST_F(Joining, ANetworkAndItsBlockMakeOnlySoManyNewAccountsAnHour) {
    configure("new_accounts_per_hour", "3");
    configure("new_accounts_per_hour_per_block", "5");
    // Looks for the name with its quotes in the password file, so that n1 is not found inside n10.
    const auto has_account = [&](const std::string& name) {
        return read_file(folder.path() / "passwords.json")->find(concat('"', name, '"')) != std::string::npos;
    };
    struct Case {
        /// Addresses of one network, one of another network of their block, and one of another block.
        std::vector<std::string> makers;
        std::string same_network, same_block, other_block;
    };
    const Case cases[] = {
        {{"203.0.113.9"}, "203.0.113.9", "203.0.113.10", "203.0.114.9"},
        {{"2001:db8:1:2::1", "2001:db8:1:2::2", "2001:db8:1:2:ab::3"},
         "2001:db8:1:2:ffff::1",
         "2001:db8:1:3::1",
         "2001:db8:2::1"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.same_network);
        // Numbering starts again at n0 for each row, which works because the row before removed
        // the password file.
        int made = 0;
        const auto next_name = [&] { return concat("n", made++); };
        for (int count = 0; count < 3; ++count) {
            // The IPv4 row uses its one address three times, while the IPv6 row uses three
            // addresses that share a /64. Both must count as one network.
            const std::string& address = row.makers[static_cast<std::size_t>(count) % row.makers.size()];
            ASSERT_THAT(knock_from(address, next_name()).take("welcome"), SizeIs(1)) << address;
        }
        // Names n0 to n2 exist now, so this is n3. It is tried again below, and has to stay
        // without an account until the hour is over.
        const std::string refused = next_name();
        EXPECT_THAT(knock_from(row.same_network, refused).goodbye(),
                    StartsWith("Too many new accounts came from your address"));
        EXPECT_FALSE(has_account(refused));
        // The limit holds for new accounts only: n0 exists, so it gets in from the same network.
        EXPECT_THAT(knock_from(row.same_network, "n0").take("welcome"), SizeIs(1));
        EXPECT_THAT(logged(), Contains(AllOf(HasSubstr(concat("No new account for ", refused)),
                                             HasSubstr("new_accounts_per_hour lets it"))));

        // The block has room for two more, from any of its networks.
        now += 61;
        // These are n4 and n5, from a neighbouring network. With the first three they fill the
        // block's five, so the next attempt is refused for the block.
        for (int count = 0; count < 2; ++count)
            ASSERT_THAT(knock_from(row.same_block, next_name()).take("welcome"), SizeIs(1));
        EXPECT_THAT(knock_from(row.same_block, refused).goodbye(),
                    StartsWith("Too many new accounts came from your network"));
        EXPECT_FALSE(has_account(refused));
        // The provider's line of the minute was written already, so this one is told when the minute ends.
        run(61);
        EXPECT_THAT(logged(), Contains(HasSubstr("new_accounts_per_hour_per_block lets it")));
        EXPECT_THAT(knock_from(row.other_block, "other").take("welcome"), SizeIs(1));

        // An hour later the network may make accounts again, and the name refused twice is still
        // free.
        now += 3600;
        EXPECT_THAT(knock_from(row.same_network, refused).take("welcome"), SizeIs(1));
        // The next row needs a server that knows none of these names, so the file goes as well.
        restart_server();
        ASSERT_TRUE(std::filesystem::remove(folder.path() / "passwords.json"));
    }

    // Eight new accounts exceed both limits set above, yet all are let in because the page is
    // marked as local.
    for (int count = 0; count < 8; ++count) {
        Page& page = connect();
        page.from = "127.0.0.1";
        page.local = true;
        page.say("join", {{"name", concat("bot", count)}, {"password", "secret"}});
        EXPECT_THAT(await_verdict(page).take("welcome"), SizeIs(1));
    }
}

TEST_F(Joining, OnlyTheRightPasswordTakesOverAConnection) {
    Page& first = enter("ann");
    player("ann").main().set(0, ItemStack::parse("test:stone 5"));
    // A wrong password must leave the player's present connection as it is.
    knock("ann", "guess");
    EXPECT_TRUE(first.is_open());

    Page& second = knock("ann");
    EXPECT_THAT(first.goodbye(), HasSubstr("somewhere else"));
    // The new connection takes over the player with what was carried, here the 5 stones.
    EXPECT_EQ(second.take("carried").at(0)["stacks"].list().at(0)["count"], Value(5));
}

TEST_F(Joining, TheAdministratorsLinkWorksOnce) {
    // The same token is used twice: ann's use grants the privilege and spends it, so bob's comes
    // too late. All three still join, as the chat lines that reach them show.
    const std::string token = server().admin_token().value();
    // A wrong link leaves the right one working, and is told so.
    EXPECT_THAT(lines(knock("eve", "secret", std::string(token.size(), '0'))),
                Contains(StartsWith("That administrator's link is not valid.")));
    EXPECT_THAT(lines(knock("ann", "secret", token)),
                Contains(StartsWith("You are this world's administrator")));
    EXPECT_THAT(lines(knock("bob", "secret", token)),
                Contains("That administrator's link is no longer valid."));

    EXPECT_FALSE(engine().privileges.has("eve", server_admin));
    EXPECT_TRUE(engine().privileges.has("ann", server_admin));
    EXPECT_FALSE(engine().privileges.has("bob", server_admin));
    restart_server();
    // Now that ann is the administrator, the restarted server has no link to offer.
    EXPECT_FALSE(server().admin_token());
}

TEST_F(Joining, APlayerWhoseRecordCannotBeReadIsTurnedAwayAndKeepsIt) {
    enter("ann");
    player("ann").set_wielded({"test:stone", 5});
    // Ends the server that has ann in memory, so that her next join must read the record from the
    // database.
    restart_server();
    Page& bystander = enter("bob");

    sqlite::Connection database(options.world_folder / database_file);
    // Renaming the table makes the read fail while the server runs. It is renamed back straight
    // after the knock, so only ann's join meets the error.
    database.execute("ALTER TABLE records RENAME TO out_of_reach");
    Page& page = knock("ann");
    database.execute("ALTER TABLE out_of_reach RENAME TO records");
    EXPECT_THAT(page.goodbye(), HasSubstr("could not let you in"));
    EXPECT_THAT(errors(), Contains(HasSubstr("joining of ann")));

    enter("ann");
    // The count is still 5, so the failed join did not write an empty record over hers.
    EXPECT_EQ(player("ann").wielded().count, 5);
    EXPECT_TRUE(bystander.is_open());
}

TEST_F(Joining, WhatAJoinHandlerSaysIsHeard) {
    engine().players.on_join.add([&](const Player& player) { engine().chat.tell(player, "Welcome"); });
    // The line is the first chat message the page gets, so what a handler says while the player is
    // joining is not lost.
    EXPECT_EQ(knock("ann").take("chat").at(0)["text"], Value("Welcome"));
}

TEST_F(Joining, AConnectionThatMisbehavesEndsAlone) {
    Page& bystander = enter("bob");
    // Some of these are not JSON at all. Others parse but break a rule: an unknown type, a second
    // join, a negative count, a position at the largest 32-bit integer, a finite but enormous
    // coordinate, a number where a field wants text.
    const char* const malformed[] = {
        "",
        "[1,",
        R"({"type": "fly"})",
        R"({"type": "join", "name": "bob", "password": "secret"})",
        R"({"type": "select", "slot": 8})",
        R"({"type": "drop", "count": -1})",
        R"({"type": "dig", "pos": [2147483647, 0, 0]})",
        R"({"type": "move", "placement": 0, "position": [1e308, 1e308, 0], "velocity": [0,0,0], "look": [0,0,1]})",
        R"({"type": "submit", "serial": 0, "fields": {"a": 1}, "exit": false})",
        R"({"type": "transfer", "serial": 0, "from": {}, "to": {}})",
    };
    for (const char* message : malformed) {
        // Each message ends its connection, so eve joins anew for the next one.
        Page& page = knock("eve");
        page.say_raw(message);
        run();
        EXPECT_THAT(page.goodbye(), HasSubstr("could not read")) << message;
        EXPECT_FALSE(player("eve"));
    }

    Page &flooding = knock("eve"), &deaf = knock("dan");
    for (int i = 0; i < 500; ++i) flooding.say("chat", {{"text", "spam"}});
    // This backlog is a hundred times the one that merely holds back new blocks in the feeds
    // tests, and it ends the connection.
    deaf.unread = 100'000'000;
    run();
    EXPECT_THAT(flooding.goodbye(), HasSubstr("too many"));
    EXPECT_THAT(deaf.goodbye(), HasSubstr("does not keep up"));
    EXPECT_TRUE(bystander.is_open());
}

TEST_F(Joining, ComingBackGivesNoFreshAllowance) {
    Page& listener = enter("bob");
    const std::string line(999, 'x');
    // What of a page's long lines reaches another screen when it sends them all at once.
    const auto heard_of = [&](Page& page, int lines, bool then_leave = false) {
        for (int i = 0; i < lines; ++i) page.say("chat", {{"text", line}});
        if (then_leave) page.close();
        run();
        const Value::List heard = listener.take("chat");
        return std::ranges::count_if(heard, [&](const Value& message) {
            return message["text"].text().value().find(line) != std::string::npos;
        });
    };

    Page& first = knock("ann");
    const auto fresh = heard_of(first, 100);
    EXPECT_GT(fresh, 60);
    EXPECT_LT(fresh, 80);
    EXPECT_THAT(first.goodbye(), HasSubstr("too many"));
    // The capitals name the same player, whose allowance is still spent, while cat has one of her
    // own.
    Page &again = knock("ANN"), &other = knock("cat");
    EXPECT_LT(heard_of(again, 100), 3);
    EXPECT_GT(heard_of(other, 100), 60);

    // Waiting, not reconnecting, is what fills the allowance again.
    run(15);
    EXPECT_GT(heard_of(knock("ann"), 100), 60);
    run(15);
    const auto before_leaving = heard_of(knock("ann"), 50, true);
    EXPECT_EQ(before_leaving, 50);
    // Fifty lines are within the allowance, so ann leaves unpunished. On her return she has only
    // the rest, fewer than 30 lines.
    EXPECT_LT(before_leaving + heard_of(knock("ann"), 100), 80);
    EXPECT_TRUE(listener.is_open());
}

TEST_F(Joining, TheOthersAreToldWhoComesAndGoes) {
    Page& ann = enter("ann");
    Page& bob = enter("bob");
    EXPECT_THAT(lines(ann), ElementsAre("bob joins the game."));
    EXPECT_THAT(lines(bob), IsEmpty());
    // Each page has the other's name to draw over their head.
    EXPECT_THAT(serialize(ann.history), HasSubstr(R"("player":"bob")"));
    EXPECT_THAT(serialize(bob.history), HasSubstr(R"("player":"ann")"));

    // A wrong password, and a player who comes back from elsewhere, change nothing for the others.
    knock("cat", "secret").close();
    run();
    // Discards the lines about cat's first visit, so that only the wrong password and bob's return
    // could leave something to read.
    lines(ann);
    knock("cat", "guess");
    Page& again = knock("bob");
    run();
    EXPECT_THAT(lines(ann), IsEmpty());

    again.hang_up("The page closed the connection with code 1001.");
    run();
    EXPECT_THAT(lines(ann), ElementsAre("bob leaves the game."));
    EXPECT_THAT(logged(),
                Contains("The connection of bob from 192.0.2.1 ends: The page closed the connection "
                         "with code 1001."));

    enter("dan");
    lines(ann);
    // When the server stops, everyone's connection ends at once, and nobody is told that the
    // others leave.
    EXPECT_TRUE(server().stop());
    EXPECT_THAT(lines(ann), IsEmpty());
    EXPECT_EQ(ann.goodbye(), "The server has stopped.");
}

TEST_F(Joining, OneWhoComesAndGoesOnEndIsToldOfOnlyNowAndThen) {
    Page& ann = enter("ann");
    // Sixty visits would make 120 lines, but ann hears only the first two joins and leaves.
    for (int round = 0; round < 60; ++round) {
        knock("flo").close();
        run();
    }
    // Flo is in the game now, though the last line ann got says she left. The line after the quiet
    // minute sets that right.
    Page& flo = knock("flo");
    run();
    EXPECT_THAT(lines(ann), ElementsAre("flo joins the game.", "flo leaves the game.", "flo joins the game.",
                                        "flo leaves the game."));
    // Once it has settled, the others learn how it stands.
    run(60);
    EXPECT_THAT(lines(ann), ElementsAre("flo joins the game."));
    flo.close();
    run(60);
    EXPECT_THAT(lines(ann), ElementsAre("flo leaves the game."));

    // One who comes and goes once, or comes back a few minutes later, is told of at once.
    Page& bob = enter("bob");
    EXPECT_THAT(lines(ann), ElementsAre("bob joins the game."));
    bob.close();
    run();
    EXPECT_THAT(lines(ann), ElementsAre("bob leaves the game."));
    // Five minutes later the earlier visits no longer count against flo.
    now += 300;
    knock("flo");
    run();
    EXPECT_THAT(lines(ann), ElementsAre("flo joins the game."));
}

// Two joins and two leaves within some fifteen seconds are as many lines as the endless visitor
// above gets, so none of them may be held back or dropped.
TEST_F(Joining, AJoinACrashTheReturnAndALeaveAreEachToldAtOnce) {
    Page& ann = enter("ann");
    Page& first = knock("cr");
    run();
    EXPECT_THAT(lines(ann), ElementsAre("cr joins the game."));
    first.hang_up("The connection failed: Connection reset by peer.");
    run();
    EXPECT_THAT(lines(ann), ElementsAre("cr leaves the game."));
    run(5);
    Page& again = knock("cr");
    run();
    EXPECT_THAT(lines(ann), ElementsAre("cr joins the game."));
    run(10);
    again.close();
    run();
    EXPECT_THAT(lines(ann), ElementsAre("cr leaves the game."));
}

}  // namespace
}  // namespace ostwyn
