#include <thread>

#include "engine/core/disk.h"
#include "tests/server/server_test.h"

namespace ostwyn {
namespace {

using namespace std::chrono_literals;
using Visitors = ServerTest;

/// How many of the lines hold the text.
std::size_t count_of(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(
        lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

TEST_F(Visitors, AFloodOfGuessesFromOneProviderHoldsBackAnotherAddressByARoundAtMost) {
    knock("ann").close();
    // A thousand blocks of one /32, each with a wrong guess.
    for (int count = 0; count < 1000; ++count) {
        Page& page = connect();
        page.from = concat("2001:db8:", count, "::1");
        page.say("join", {{"name", "ann"}, {"password", "guess"}});
    }
    run();
    const Seconds before = now;
    EXPECT_THAT(knock_from("198.51.100.2", "ann").take("welcome"), SizeIs(1));
    EXPECT_LT(now - before, 1);
}

TEST_F(Visitors, EveryLineThatAVisitorCausesIsHeldToOneAMinuteForItsProviderAndTheRestCounted) {
    knock("ann").close();
    std::vector<std::string> log;
    const auto about = [&](std::string_view text) {
        std::ranges::copy(logged(), std::back_inserter(log));
        return count_of(log, text);
    };
    for (int count = 0; count < 100; ++count) {
        Page& page = connect();
        page.from = concat("2001:db8:5:", count, "::1");
        // Sockets that hang up, bad names, wrong passwords, pages that say what no page says.
        switch (count % 4) {
            case 0: page.hang_up("The other end hung up without closing the connection."); break;
            case 1: page.say("join", {{"name", "../ann"}, {"password", "secret"}}); break;
            case 2: page.say("join", {{"name", "ann"}, {"password", "guess"}}); break;
            default: page.say("fly"); break;
        }
        run();
    }
    run(30);
    EXPECT_EQ(about("from 2001:db8:5:"), 1);
    // Another block is told of at once, and a player who has joined as ever.
    knock_from("198.51.100.3", "bob").close();
    knock_from("198.51.100.4", "../bob");
    run();
    EXPECT_EQ(about("The connection of bob from 198.51.100.3 ends"), 1);
    EXPECT_EQ(about("The connection of a visitor from 198.51.100.4 ends: A name is"), 1);

    // The rest of the minute is counted when it ends, though nothing comes then.
    run(30);
    EXPECT_EQ(about("from 2001:db8:5:"), 2);
    EXPECT_EQ(about("In the last minute, from 2001:db8::/32: 99 lines of that kind, the last of them: "
                    "The connection of "),
              1);
    run(120);
    EXPECT_EQ(about("from 2001:db8:5:"), 2);
    // The next minute starts anew, and what it held back is written when the server stops.
    knock_from("2001:db8:5:1::9", "../ann");
    EXPECT_EQ(about("from 2001:db8:5:"), 3);
    knock_from("2001:db8:5:1::9", "../ann");
    EXPECT_EQ(about("from 2001:db8:5:"), 3);
    EXPECT_TRUE(server().stop());
    EXPECT_EQ(about("from 2001:db8:5:"), 4);
}

/// A gate of its own, whose turns may be seen one poll at a time.
class Gates : public ServerTest {
protected:
    Gate make_gate(std::size_t most_checks) {
        Accounts accounts(folder.path() / "gate.json", Accounts::Effort::least);
        EXPECT_TRUE(accounts.log_in("ann", "secret"));
        return Gate(std::move(accounts), {}, most_checks, visitors);
    }
    Tally visitors{&engine().log};
    Page& page_from(std::string address) {
        Page& page = *pages.emplace_back(std::make_shared<Page>(now));
        page.from = std::move(address);
        return page;
    }
    std::shared_ptr<Page> share(Page& page) {
        return *std::ranges::find(pages, &page, [](const auto& kept) { return kept.get(); });
    }

    std::vector<std::shared_ptr<Page>> pages;
};

TEST_F(Gates, PasswordsAreCheckedSeveralAtOnceNewAccountsAmongThemButNotAroundThePenalties) {
    struct Case {
        std::string_view what;
        std::vector<std::pair<std::string, std::string>> attempts;
        std::size_t verdicts;
    };
    const Case cases[] = {
        {"guesses from four blocks",
         {{"192.0.2.1", "ann"}, {"198.51.100.1", "ann"}, {"203.0.113.1", "ann"}, {"2001:db8::1", "ann"}},
         4},
        {"guesses from one network at one name", {{"192.0.2.1", "ann"}, {"192.0.2.1", "ANN"}}, 1},
        {"new accounts and a guess",
         {{"192.0.2.1", "cat"}, {"198.51.100.1", "dan"}, {"203.0.113.1", "ann"}},
         3},
        {"one new name from two networks", {{"192.0.2.1", "cat"}, {"198.51.100.1", "CAT"}}, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(folder.path() / "gate.json");
        Gate gate = make_gate(4);
        for (const auto& [address, name] : row.attempts)
            gate.ask({share(page_from(address)), name, "guess"}, now);
        EXPECT_THAT(gate.poll(now), IsEmpty());
        std::this_thread::sleep_for(300ms);
        const std::vector<Gate::Verdict> verdicts = gate.poll(now);
        EXPECT_THAT(verdicts, SizeIs(row.verdicts));
        // Both are let in, to the one account that the first made.
        if (row.what == "one new name from two networks" && verdicts.size() == 2) {
            EXPECT_TRUE(verdicts[0].name);
            EXPECT_EQ(verdicts[0].name, verdicts[1].name);
        }
    }
    const Value accounts = deserialize(read_file(folder.path() / "gate.json").value()).value();
    EXPECT_EQ(accounts.table().size(), 2);
}

TEST_F(Gates, AnotherProvidersAttemptWaitsOneTurnOfTheProvidersHoweverManyNetworksOneHas) {
    struct Case {
        std::string_view what;
        /// Each asks in turn, a thousand times, before the one who is watched.
        std::vector<std::function<std::pair<std::string, std::string>(int count)>> floods;
        std::string watched;
        /// How many verdicts come before the watched one's at most, the one under way when it asks among
        /// them.
        std::size_t before;
    };
    const auto guess = [](auto address) {
        return [address](int count) { return std::pair{address(count), std::string("ann")}; };
    };
    const Case cases[] = {
        {"blocks of one IPv6 provider",
         {guess([](int count) { return concat("2001:db8:", count, "::1"); })},
         "198.51.100.2",
         1},
        {"blocks of one IPv4 provider",
         {guess([](int count) { return concat("203.0.", count % 256, '.', count / 256 + 1); })},
         "2001:db9::2",
         1},
        {"networks of one block, and another block of the same provider",
         {guess([](int count) { return concat("2001:db8:1:", count, "::1"); })},
         "2001:db8:2::1",
         1},
        {"one network's guesses at many names, and another network of its block",
         {[](int count) {
             return std::pair{std::string("2001:db8:1:1::1"), concat("bot", count)};
         }},
         "2001:db8:1:2::1",
         1},
        {"one network's guesses at one name",
         {guess([](int) { return std::string("2001:db8:1:1::1"); })},
         "198.51.100.2",
         1},
        {"new accounts from blocks of one provider",
         {[](int count) {
             return std::pair{concat("2001:db8:", count, "::1"), concat("bot", count)};
         }},
         "198.51.100.2",
         1},
        {"three providers",
         {guess([](int count) { return concat("2001:db8:", count, "::1"); }),
          guess([](int count) { return concat("2001:db9:", count, "::1"); }),
          [](int count) {
              return std::pair{concat("203.0.", count % 256, ".1"), concat("bot", count)};
          }},
         "198.51.100.2",
         3},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(folder.path() / "gate.json");
        Gate gate = make_gate(1);
        for (int count = 0; count < 1000; ++count)
            for (const auto& flood : row.floods) {
                const auto [address, name] = flood(count);
                gate.ask({share(page_from(address)), name, "guess"}, now);
            }
        // Once the turns have moved on from where the watched one comes in, whichever way the names sort.
        while (gate.poll(now).empty()) std::this_thread::sleep_for(1ms);
        Page& watched = page_from(row.watched);
        gate.ask({share(watched), "ann", "secret"}, now);

        std::size_t before = 0;
        for (bool is_in = false; !is_in; std::this_thread::sleep_for(1ms))
            for (const Gate::Verdict& verdict : gate.poll(now)) {
                if (verdict.peer.get() != &watched) {
                    ++before;
                    continue;
                }
                EXPECT_EQ(verdict.name, "ann");
                is_in = true;
            }
        EXPECT_LE(before, row.before);
        pages.clear();
    }
}

TEST_F(Gates, OneTurnedAwayForOthersLoadIsToldThatTheServerIsBusy) {
    Gate gate = make_gate(1);
    std::vector<Page*> flood;
    for (const char* address : {"2001:db8:1:1::1", "2001:db8:1:2::1", "2001:db8:1:3::1"})
        gate.ask({share(*flood.emplace_back(&page_from(address))), "ann", "guess"}, now);
    Page& honest = page_from("203.0.113.9");
    gate.ask({share(honest), "ann", "secret"}, now);
    // The first is checked before the honest one; the others of its block take their turns after.
    gate.poll(now);

    std::map<Peer*, std::string> told;
    for (const Gate::Verdict& verdict : gate.poll(now + 61)) told[verdict.peer.get()] = verdict.refusal;
    EXPECT_THAT(told[&honest], StartsWith("The server is too busy"));
    EXPECT_THAT(told[flood[1]], StartsWith("Too many attempts to join came from your address"));
    EXPECT_THAT(told[flood[2]], StartsWith("Too many attempts to join came from your address"));
}

}  // namespace
}  // namespace ostwyn
