/*
 * Fills a Places to its limit with connections from chosen addresses and checks which of them, if
 * any, is closed to make room for one more. In the table a connection enters as silent, is then
 * set to what its row says, and notes its index when closed, so that a row can name it. The tests
 * after the table follow single connections through move, set, leave and hold.
 */
#include "server/places.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ostwyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// One connection that the server holds: whose, what it does, and since when.
struct Held {
    std::string address;
    Doing doing;
    // Smaller is older. Rows leave it at 0 where age is not what they test.
    Seconds since = 0;
};

/// The server full with these, and a newcomer: which of them is closed for it, or none where it is turned
/// away.
struct Case {
    std::string_view name;
    std::vector<Held> held;
    std::string newcomer;
    std::optional<std::size_t> gives_way;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// A failure then prints the row's name instead of raw bytes.
void PrintTo(const Case& given, std::ostream* out) {
    *out << given.name;
}

class Full : public testing::TestWithParam<Case> {};

TEST_P(Full, TheNetworkThatHoldsTheMostGivesWayUnlessItIsTheNewcomers) {
    const Case& given = GetParam();
    // As many places as the row holds, so that one more has to push somebody out or be refused. No
    // row calls `hold`, so the byte budget plays no part.
    Places places(given.held.size(), 1 << 20);
    std::vector<std::size_t> closed;
    for (std::size_t at = 0; at < given.held.size(); ++at) {
        const Held& held = given.held[at];
        // `at` is copied into the callback, which runs after the loop's variable is gone.
        const auto id =
            places.enter(held.address, Doing::silent, held.since, [&, at] { closed.push_back(at); });
        ASSERT_TRUE(id);
        places.set(*id, held.doing);
    }
    ASSERT_THAT(closed, IsEmpty());

    // Later than any `since` in the table, so the newcomer is the youngest.
    const auto newcomer = places.enter(given.newcomer, Doing::silent, 100, [] {});
    if (given.gives_way) {
        EXPECT_TRUE(newcomer);
        EXPECT_THAT(closed, ElementsAre(*given.gives_way));
    } else {
        EXPECT_FALSE(newcomer);
        EXPECT_THAT(closed, IsEmpty());
    }
    // One out and one in, or nobody in: the count is the same. The callback only notes an index,
    // so Places itself must have taken the closed one off.
    EXPECT_EQ(places.held(), given.held.size());
}

using enum Doing;
INSTANTIATE_TEST_SUITE_P(
    Places, Full,
    testing::Values(
        Case{"NewcomersOwnAddressHoldsTheMost",
             {{"192.0.2.1", idle}, {"192.0.2.1", idle}, {"192.0.2.2", idle}},
             "192.0.2.1",
             std::nullopt},
        Case{"AnotherAddressOfItsBlockHoldsMore",
             {{"192.0.2.1", loading}, {"192.0.2.2", idle, 2}, {"192.0.2.2", idle, 1}},
             "192.0.2.1",
             2},
        Case{"OfTwoThatHoldAsManyTheNewcomersGivesWay",
             {{"192.0.2.1", idle}, {"198.51.100.1", idle}},
             "192.0.2.1",
             std::nullopt},
        // 10.1/16 holds three on three addresses, 10.2/16 two on one: the wider network weighs first.
        Case{"TheWidestNetworkThatHoldsTheMostGivesWayFirst",
             {{"10.1.1.1", loading},
              {"10.1.2.1", loading},
              {"10.1.3.1", loading},
              {"10.2.1.1", idle},
              {"10.2.1.1", idle}},
             "10.3.1.1",
             0},
        Case{"ANewcomerOfTheHeaviestBlockTakesFromItsHeaviestAddress",
             {{"10.1.1.1", loading}, {"10.1.1.2", loading, 1}, {"10.1.1.2", loading, 2}, {"10.2.1.1", idle}},
             "10.1.1.3",
             1},
        Case{"WhatDoesLeastGoesFirst",
             {{"192.0.2.1", loading},
              {"192.0.2.1", joining},
              {"192.0.2.1", idle},
              {"192.0.2.1", unfinished},
              {"192.0.2.1", silent},
              {"192.0.2.1", closing}},
             "198.51.100.1",
             5},
        Case{"ThenTheOldest",
             {{"192.0.2.1", silent, 3}, {"192.0.2.1", silent, 1}, {"192.0.2.1", silent, 2}},
             "198.51.100.1",
             1},
        Case{"ASocketThatWaitsToJoinGoesAfterAPageThatLoads",
             {{"192.0.2.1", joining}, {"192.0.2.1", loading, 5}},
             "198.51.100.1",
             1},
        Case{"APlayerIsNeverTaken",
             {{"192.0.2.1", joined}, {"192.0.2.1", joined}, {"198.51.100.1", idle}},
             "203.0.113.1",
             2},
        Case{"NothingElseMayGo",
             {{"192.0.2.1", joined}, {"198.51.100.1", joined}},
             "203.0.113.1",
             std::nullopt},
        Case{"HouseholdsOfASiteAreTheirSlash64s",
             {{"2001:db8:1:1::1", idle},
              {"2001:db8:1:1::2", idle},
              {"2001:db8:1:2::1", idle},
              {"2001:db8:2:1::1", loading}},
             "2001:db8:1:2::2",
             0},
        Case{"ASiteOfManyHouseholdsGivesWayToAnother",
             {{"2001:db8:1:1::1", idle},
              {"2001:db8:1:2::1", idle},
              {"2001:db8:1:3::1", idle},
              {"2001:db8:2:1::1", idle},
              {"2001:db8:2:1::1", idle}},
             "2001:db8:3:1::1",
             0},
        Case{"IPv4AndIPv6ProvidersWeighAlike",
             {{"2001:db8:1:1::1", idle}, {"192.0.2.1", idle}, {"192.0.2.2", idle}},
             "2001:db8:1:1::2",
             1},
        // What a proxy forwards that is no address counts as the proxy's own.
        Case{"WhatIsNoAddressIsANetworkOfItsOwn",
             {{"unknown", idle}, {"unknown", idle}, {"192.0.2.1", idle}},
             "192.0.2.2",
             0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Places, WhileThereIsRoomNobodyIsTurnedAwayForWhatTheirAddressHolds) {
    Places places(1000, 1 << 20);
    for (int count = 0; count < 1000; ++count)
        EXPECT_TRUE(places.enter("192.0.2.1", silent, count, [] { FAIL(); })) << count;
    EXPECT_EQ(places.held_by("192.0.2.1"), 1000);
    // Now it is full, and the newcomer's own address holds the most, so it is refused and none of
    // the thousand is closed.
    EXPECT_FALSE(places.enter("192.0.2.1", silent, 1000, [] {}));
}

TEST(Places, AConnectionCountsWhereItsRequestSaysItComesFrom) {
    Places places(3, 1 << 20);
    std::vector<int> closed;
    const auto proxied = places.enter("127.0.0.1", silent, 0, [&] { closed.push_back(0); });
    ASSERT_TRUE(places.enter("192.0.2.9", idle, 1, [&] { closed.push_back(1); }));
    ASSERT_TRUE(places.enter("192.0.2.9", idle, 2, [&] { closed.push_back(2); }));
    // The count moves with the connection: the proxy's address falls to 0 and the forwarded
    // client's network rises to 1.
    places.move(*proxied, "198.51.100.1");
    places.set(*proxied, loading);
    EXPECT_EQ(places.held_by("127.0.0.1"), 0);
    EXPECT_EQ(places.held_by("198.51.100.0/24"), 1);

    // The next of the proxy's finds the forwarded client's networks lighter than those of the address that
    // holds two.
    EXPECT_TRUE(places.enter("127.0.0.1", silent, 3, [] {}));
    EXPECT_THAT(closed, ElementsAre(1));
}

TEST(Places, APlayerWhoJoinedNoLongerWeighsButStillHoldsAPlace) {
    Places places(2, 1 << 20);
    const auto player = places.enter("192.0.2.1", joining, 0, [] { FAIL(); });
    places.set(*player, joined);
    EXPECT_EQ(places.held_by("192.0.2.1"), 0);
    bool is_page_closed = false;
    ASSERT_TRUE(places.enter("192.0.2.1", loading, 1, [&] { is_page_closed = true; }));
    // The player and the page fill both places. A player who joined may not be closed, so the page
    // makes room.
    const auto newcomer = places.enter("198.51.100.1", silent, 2, [] {});
    EXPECT_TRUE(newcomer);
    EXPECT_TRUE(is_page_closed);
    EXPECT_EQ(places.held(), 2);
    // The page needs no `leave`, as closing it already freed its place: 2 held, less these two, is
    // 0.
    places.leave(*player);
    places.leave(*newcomer);
    EXPECT_EQ(places.held(), 0);
}

TEST(Places, TheBytesOfUnfinishedMessagesAreHeldToABudgetThatTheHeaviestGivesUp) {
    Places places(100, 10'000);
    std::vector<int> closed;
    std::vector<Places::Id> flood;
    for (int count = 0; count < 4; ++count)
        flood.push_back(*places.enter("192.0.2.1", joining, count, [&, count] { closed.push_back(count); }));
    const auto other = *places.enter("198.51.100.1", joining, 10, [&] { closed.push_back(10); });
    for (const Places::Id id : flood) EXPECT_TRUE(places.hold(id, 2'000, 0));
    EXPECT_TRUE(places.hold(other, 1'500, 0));
    EXPECT_EQ(places.bytes_held(), 9'500);

    // The heaviest's largest message is the one to go, even its own; one from elsewhere has one of the
    // heaviest's closed.
    EXPECT_FALSE(places.hold(flood[0], 2'600, 0));
    EXPECT_THAT(closed, IsEmpty());
    const auto third = *places.enter("203.0.113.1", joining, 11, [] { FAIL(); });
    EXPECT_TRUE(places.hold(third, 3'000, 0));
    EXPECT_THAT(closed, ElementsAre(1));
    EXPECT_LE(places.bytes_held(), 10'000);

    // A player's messages are the game's, not a visitor's.
    places.set(other, joined);
    EXPECT_TRUE(places.hold(other, 1'000'000, 0));
    EXPECT_EQ(places.bytes_held(), 2'000 * 2 + 3'000);
}

}  // namespace
}  // namespace ostwyn
