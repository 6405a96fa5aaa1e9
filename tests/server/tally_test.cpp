#include "server/tally.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ostwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

/// A tally that writes into a list, on a clock that moves only when told.
struct Tallied : testing::Test {
    std::vector<std::string> lines;
    Log log{[this](Log::Level level, const std::string& line) {
        lines.push_back(concat(level == Log::Level::error ? "error: " : "", line));
    }};
    Tally tally{&log};
    Seconds now = 1000;

    void note(std::string_view visitor, std::string_view kind = "connections ended",
              std::string line = "A visitor hung up.", Log::Level level = Log::Level::action) {
        tally.note(visitor, kind, now, Tally::counted(std::move(line)), level);
    }
    /// The lines written since the last call.
    std::vector<std::string> written() { return std::exchange(lines, {}); }
};

TEST_F(Tallied, AProvidersNetworksShareOneLineAMinuteAndItsCountsOfEachKind) {
    // A thousand /48s of one /32, and a thousand /24s of one /16.
    for (int count = 0; count < 1000; ++count) {
        note(concat("2001:db8:", count, "::1"));
        note(concat("198.51.", count % 256, ".7"), "connections answered busy", "The server is busy.");
    }
    note("2001:db8:7::1", "errors in their messages", "That was no message.", Log::Level::error);
    EXPECT_THAT(written(), ElementsAre("A visitor hung up.", "The server is busy."));

    now += Tally::every - 1;
    tally.flush(now);
    EXPECT_THAT(written(), SizeIs(0));
    now += 1;
    tally.flush(now);
    EXPECT_THAT(
        written(),
        ElementsAre("In the last minute, from 198.51.0.0/16: 999 lines of that kind, the last of them: "
                    "The server is busy.",
                    "error: In the last minute, from 2001:db8::/32: 999 lines of that kind, the last of "
                    "them: A visitor hung up. That was no message."));

    // A quiet minute is forgotten, and the next line is written as it comes.
    now += Tally::every;
    tally.flush(now);
    EXPECT_THAT(written(), SizeIs(0));
    note("2001:db8:1::1");
    EXPECT_THAT(written(), ElementsAre("A visitor hung up."));
}

TEST_F(Tallied, AMinutesCountIsKeptByTheNoteThatComesAfterItsEnd) {
    note("2001:db8:1::1");
    for (int count = 0; count < 20; ++count) {
        now += 2;
        note("2001:db8:1::1");
    }
    written();
    // The minute has ended, and before any flush the next note comes: it writes the minute's count, itself in
    // it.
    now += Tally::every;
    note("2001:db8:1::1", "connections ended", "The last one hung up.");
    EXPECT_THAT(written(),
                ElementsAre("In the last minute, from 2001:db8::/32: 21 lines of that kind, the last "
                            "of them: The last one hung up."));
    // And the next minute's starts from there.
    note("2001:db8:1::1");
    now += Tally::every;
    tally.flush(now);
    EXPECT_THAT(written(), ElementsAre("In the last minute, from 2001:db8::/32: A visitor hung up."));
}

TEST_F(Tallied, HoweverManyProvidersWriteTheLogHoldsABudgetAMinuteAndCountsTheRest) {
    struct Case {
        std::string_view flood;
        std::function<std::string(int)> address;
        int count;
    };
    const Case cases[] = {
        {"a thousand /32s", [](int n) { return concat("2001:", n, "::1"); }, 1000},
        {"65,536 /16s", [](int n) { return concat(n / 256, '.', n % 256, ".1.1"); }, 65536},
        {"a thousand /32s, each ten times", [](int n) { return concat("2001:", n / 10, "::1"); }, 10000},
    };
    constexpr int minutes = 3;
    for (const Case& row : cases) {
        Tally fresh(&log);
        written();
        std::size_t lines_written = 0, counts_told = 0;
        for (int minute = 0; minute < minutes; ++minute) {
            for (int n = 0; n < row.count; ++n) {
                // Two kinds, and once the budget is spent, a provider that causes the most of what is left
                // out.
                fresh.note(row.address(n), n % 2 ? "connections ended" : "wrong passwords", now,
                           Tally::counted("A line."));
                if (n > row.count / 2)
                    fresh.note("2001:db8:6::1", "connections ended", now, Tally::counted("A heavy line."));
                if (n % 100 == 0) fresh.flush(now += 0.01);
            }
            fresh.flush(now += Tally::every);
            for (const std::string& line : written()) {
                ++lines_written;
                if (line.find("were left out of the log in the last minute") == line.npos) continue;
                ++counts_told;
                EXPECT_THAT(line, HasSubstr(" connections ended and ")) << row.flood;
                EXPECT_THAT(line, HasSubstr(" wrong passwords. Most of them came from 2001:db8::/32"))
                    << row.flood;
            }
        }
        // Each minute its budget and the line of what it left out, and the counts of the last one's groups.
        EXPECT_LE(lines_written, minutes * (Tally::budget + 1) + Tally::budget) << row.flood;
        EXPECT_EQ(counts_told, minutes) << row.flood;
    }
}

TEST_F(Tallied, WhatTheServerWouldHoldAtItsEndIsWrittenByAFlushPastTheMinute) {
    note("");
    note("");
    note("2001:db8::1");
    note("2001:db8::1", "wrong passwords", "Wrong.");
    written();
    tally.flush(now + Tally::every);
    EXPECT_THAT(written(), ElementsAre("In the last minute, A visitor hung up.",
                                       "In the last minute, from 2001:db8::/32: Wrong."));
}

}  // namespace
}  // namespace ostwyn
