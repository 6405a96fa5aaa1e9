/*
 * Tests the timed side of the rules: the active area around players, deferred calls, periodic
 * actions and node timers. Each step may bring all of these together, so the tests change the map,
 * the players and the rules themselves between or during firings. Most count firings per cell in a
 * map shared by the fixture, then compare it with what the intervals allow. Steps last 0.05 s.
 */
#include <any>
#include <map>
#include <set>
#include <string>

#include "tests/engine/rules/test_rules.h"

namespace ostwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAreArray;

struct Time : testing::Test, TestRules {
    /// Adds the action, which counts its firings in `fired`.
    void count(PeriodicAction action) {
        // Replaces whatever run the action came with. Actions added this way share one tally, so a
        // cell matched by two of them counts twice.
        action.run = [this](const Firing& firing) { ++fired[firing.pos]; };
        rules.add_periodic_action(std::move(action));
    }

    std::map<Pos, int> fired;
};

TEST_F(Time, TheActiveAreaIsTheUnionOfThePlayersRanges) {
    // 343 is 7 * 7 * 7: three blocks to either side of the player's own.
    EXPECT_EQ(active.update(objects).size(), 343);
    EXPECT_THAT(active.update(objects), IsEmpty());

    // Bob takes over the blocks that Ann leaves, so only those ahead of her are new.
    const Player bob = join("bob", ann.position());
    ann.set_position({24, 0, 8});
    // Moving one block along x brings in one new face of 7 * 7 blocks.
    EXPECT_EQ(active.update(objects).size(), 49);

    objects.remove_player(bob);
    active.update(objects);
    std::vector<Pos> expected;
    for (const Pos block : Area::around({1, 0, 0}, active_range)) expected.push_back(block);
    EXPECT_THAT(active.blocks(), UnorderedElementsAreArray(expected));
    // With Bob gone, the area around block 1 begins at x -2.
    EXPECT_FALSE(active.contains({-3, 0, 0}));
}

// Delays are rounded up to whole steps and last at least one: 0.51 s is 10.2 steps and becomes 11.
// The call is made from an entity's step, from outside a step and from another deferred call, and
// must wait equally long in each case.
TEST_F(Time, DeferredCallsWaitWholeStepsWhereverTheyComeFrom) {
    const struct {
        double seconds;
        int steps;
    } cases[] = {{0, 1}, {0.01, 1}, {0.15, 3}, {0.5, 10}, {0.51, 11}};
    for (const auto& delay : cases) {
        std::vector<std::int64_t> waited;
        const auto defer = [&] {
            rules.after(delay.seconds, [&, from = clock.steps()] { waited.push_back(clock.steps() - from); });
        };
        const Object entity = spawn();
        puppet(entity).stepping = [&] {
            defer();
            entity.remove();
        };
        defer();
        rules.after(0, defer);
        pass(1);
        EXPECT_THAT(waited, ElementsAre(delay.steps, delay.steps, delay.steps)) << delay.seconds;
    }
}

TEST_F(Time, DeferredCallsKeepTheirOrderAndOutlastAFailure) {
    std::string order;
    rules.after(0.05, [&] { order += "c"; });
    rules.after(0, [&] { order += "a"; });
    rules.after(0, [] { throw std::runtime_error("stumbled"); });
    rules.after(0, [&] { order += "b"; });
    // Far beyond any step count, so the conversion to steps must not overflow and make the call
    // due.
    rules.after(1e300, [&] { order += "never"; });
    rules.run_due_calls();
    // The call due after 0.05 s was added first but is left for later, and the one that throws
    // does not keep "b" from running.
    EXPECT_EQ(order, "ab");
    pass(1);
    EXPECT_EQ(order, "abc");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("stumbled")));
}

TEST_F(Time, EachBlockHasOneTurnPerIntervalAndTheTurnsAreSpread) {
    // One glass node in the first cell of each of 4 * 2 * 4 = 32 blocks.
    for (const Pos block : Area{{-2, 0, -2}, {1, 1, 1}}) map.set(block * block_edge, "glass");
    std::set<std::int64_t> busy_steps;
    rules.add_periodic_action(
        {.nodes = {"glass"}, .interval = 5, .run = [&](const Firing&) { busy_steps.insert(clock.steps()); }});
    count({.nodes = {"glass"}, .interval = 0.25});
    pass(5);

    EXPECT_EQ(fired.size(), 32);
    // 5 s at an interval of 0.25 s is 20 turns for each block.
    EXPECT_THAT(fired, testing::Each(Pair(testing::_, 20)));
    // The 32 turns of the slow action fall on more than 20 different steps, not on one.
    EXPECT_GT(busy_steps.size(), 20);
}

TEST_F(Time, ActionsFollowTheMapAndThePlayers) {
    count({.nodes = {"group:plant"}});
    pass(1);
    // The node joins the group after the action was added, and the action must still match it.
    items.register_node("cactus", {.groups = {{"plant", 1}}});
    map.set({1, 1, 1}, "cactus");
    pass(1);
    ann.set_position({500, 0, 0});
    pass(3);
    // One firing before the player left, and none in the 3 seconds away.
    EXPECT_THAT(fired, ElementsAre(Pair(Pos{1, 1, 1}, 1)));

    // Terrain that arrives after its block has become active.
    auto late = std::make_unique<Block>();
    // Index 0 is the block's first cell, at x 31 * 16 = 496.
    late->set(0, {items.id_of("cactus")});
    map.insert_block({31, 0, 0}, std::move(late));
    pass(2);
    ann.set_position({});
    pass(2);
    EXPECT_THAT(fired, ElementsAre(Pair(Pos{1, 1, 1}, 3), Pair(Pos{496, 0, 0}, 2)));
}

TEST_F(Time, OneNodeInChanceFires) {
    constexpr double stones = 32 * block_volume, rounds = 4;
    std::map<int, int> hits;
    for (const int chance : {3, 16, 200})
        rules.add_periodic_action(
            {.nodes = {"stone"}, .chance = chance, .run = [&, chance](const Firing&) { ++hits[chance]; }});
    pass(rounds);
    for (const int chance : {3, 16, 200}) {
        const double expected = stones * rounds / chance;
        // The count varies by about the square root of its expected value, so four times that
        // leaves wide room. For 200 it is 32 * 4096 * 4 / 200, about 2621, give or take 205.
        EXPECT_NEAR(hits[chance], expected, 4 * std::sqrt(expected)) << chance;
    }
}

TEST_F(Time, NeighboursAreThe26CellsAroundAlsoAcrossBlocks) {
    fill({{0, 0, 0}, {3, 0, 0}}, "glass");
    // Touches the glass at the origin by a corner, and from another block.
    map.set({-1, 1, -1}, "torch");
    map.set({9, 9, 9}, "leaves");
    count({.nodes = {"glass"}, .neighbours = {"torch"}});
    // The leaves stand alone: a cell is not its own neighbour, so this must not fire.
    count({.nodes = {"leaves"}, .neighbours = {"leaves"}});
    pass(1);
    EXPECT_THAT(fired, ElementsAre(Pair(Pos{0, 0, 0}, 1)));
}

TEST_F(Time, AFiringSeesWhatEarlierOnesChangedAndMayAddActions) {
    fill({{0, 0, 0}, {1, 0, 0}}, "glass");
    rules.add_periodic_action({.nodes = {"glass"}, .run = [&](const Firing& firing) {
                                   ++fired[firing.pos];
                                   // The glass at x 1 is gone before its turn, and the one set at
                                   // x 2 must wait for the next round. Adding an action while
                                   // actions run must not disturb the loop, nor may the exception
                                   // below.
                                   map.remove({1, 0, 0});
                                   map.set({2, 0, 0}, "glass");
                                   count({.nodes = {"furnace"}});
                                   throw std::runtime_error("stumbled");
                               }});
    pass(1);
    EXPECT_THAT(fired, ElementsAre(Pair(Pos{0, 0, 0}, 1)));
    EXPECT_THAT(logged, ElementsAre(HasSubstr("stumbled")));
}

TEST_F(Time, WhatATestFoundAheadHoldsUntilACellThatItReadChanges) {
    // Glass under stone does nothing; the first glass to fire takes the stone from over the last. The test
    // ahead tells what lies above.
    fill({{0, 0, 0}, {3, 0, 0}}, "glass");
    fill({{1, 1, 0}, {3, 1, 0}}, "stone");
    const auto is_covered = [](auto& map, Pos pos) { return map.kind(pos.above()).name == "stone"; };
    std::map<Pos, std::string> told;
    rules.add_periodic_action({
        .nodes = {"glass"},
        .run =
            [&](const Firing& firing) {
                // The pointer form of any_cast gives null when there is no result, instead of
                // throwing.
                const auto* above = std::any_cast<std::string>(firing.foreseen);
                told[firing.pos] = above ? *above : "nothing";
                if (is_covered(map, firing.pos)) return;
                ++fired[firing.pos];
                // Changes the cell that the test for the glass at x 3 had read. Its idle verdict
                // no longer holds, so it runs without a foreseen value and finds itself uncovered.
                map.remove({3, 1, 0});
            },
        .foresee =
            [&](MapReader& reader, Pos pos, const Node&) {
                return Foresight{.idle = is_covered(reader, pos), .found = reader.kind(pos.above()).name};
            },
    });
    pass(1);
    EXPECT_THAT(fired, ElementsAre(Pair(Pos{0, 0, 0}, 1), Pair(Pos{3, 0, 0}, 1)));
    // The glass at x 1 and 2 does not appear: its idle verdict still held, so run was not called
    // for it.
    EXPECT_THAT(told, ElementsAre(Pair(Pos{0, 0, 0}, "air"), Pair(Pos{3, 0, 0}, "nothing")));
}

TEST_F(Time, NodeTimersRunInTheActiveAreaOnly) {
    const Pos alarm{3, 3, 3};
    // Returning true starts the timer again. The first firing does so and the second does not.
    items.register_node("alarm", {.on_timer = [&](Pos pos) { return ++fired[pos] < 2; }});
    map.set(alarm, "alarm");
    pass(1);
    map.start_timer(alarm, 1);
    pass(0.95);
    ann.set_position({500, 0, 0});
    pass(5);
    // The timer stood at 0.95 s when the player left, and the time away does not count.
    EXPECT_EQ(fired[alarm], 0);

    ann.set_position({});
    // The missing 0.05 s completes the second.
    pass(0.05);
    EXPECT_EQ(fired[alarm], 1);
    pass(5);
    // Five seconds bring just one more firing, because the second one returned false.
    EXPECT_EQ(fired[alarm], 2);
    map.start_timer(alarm, 1);
    pass(1);
    EXPECT_EQ(fired[alarm], 3);
}

}  // namespace
}  // namespace ostwyn
