/*
 * Plays out digging, placing, item use, punching, dropping and respawning through a joined test
 * player. A test registers the nodes, rules or handlers it needs, sets up the map and the player's
 * hand, acts, and then compares what the map, the inventory, the ground and the health show.
 * Protection rules and respawn handlers go straight into the engine, so the player's actions run
 * through them. Both suite names are aliases of one fixture, and googletest builds a new fixture
 * object for each test.
 */
#include "tests/engine/actions/workshop.h"

namespace ostwyn {
namespace {

using WorldActions = Workshop;

TEST_F(WorldActions, DiggingNeedsAToolThatCanAndWearsItOut) {
    auto ann = join("ann");
    EXPECT_FALSE(ann.dig({0, 0, 0}));

    ann.hold("test:pick");
    // The cells tried are (0,0,-2), (0,0,-1), (0,0,0) and (0,-1,-2); the fifth try, at (0,-1,-1),
    // fails because the pick is gone, and that ends the loop. The limit of 10 stops a pick that
    // never breaks.
    int digs = 0;
    while (digs < 10 && ann.dig({0, digs / 3 * -1, digs % 3 - 2})) ++digs;

    EXPECT_EQ(digs, 4) << "the tool breaks when its wear passes the full wear";
    EXPECT_EQ(ann.count("test:pick"), 0);
    // Two pebbles for each of the four digs, so the dig that breaks the pick still yields its
    // drop.
    EXPECT_EQ(ann.count("test:pebble"), 8);
}

TEST_F(WorldActions, NothingHappensOutOfReachOrForTheDead) {
    auto ann = join("ann");
    ann.stand_at({0, 0.5, 0});
    const Pos near{0, 2, 4}, far{0, 2, 5};
    set_node(near, "test:block");
    set_node(far, "test:block");

    EXPECT_FALSE(ann.dig(far));
    ann.hold("test:block 2");
    ann.right_click(far);
    // The clicked node is in reach here but the cell to fill lies five above it, so reach has to
    // hold for both.
    ann.right_click(near, near.above(5));
    EXPECT_EQ(ann.count("test:block"), 2);

    ann.die();
    EXPECT_FALSE(ann.dig(near));
    ann.right_click(near);
    ann.drop();
    EXPECT_EQ(ann.count("test:block"), 2);
    EXPECT_THAT(ann.say("ouch"), ElementsAre("<ann> ouch"));

    ann.respawn();
    // Respawning moves the player, so ann has to come back before near is in reach again.
    ann.stand_at({0, 0.5, 0});
    EXPECT_TRUE(ann.dig(near));
}

TEST_F(WorldActions, PlacingChoosesParam2ByTheOrientation) {
    add_node("test:oven", {.orientation = Orientation::facing});
    add_node("test:log", {.orientation = Orientation::rotated});
    add_node("test:hook", {.orientation = Orientation::wall_mounted});
    auto ann = join("ann");
    const Pos post{0, 2, 0};
    set_node(post, "test:block");
    ann.report_look({-1, -0.5, 0.2});

    // The look is mostly towards -x, which is rotation 3. The oven and a log on top of the post
    // take that 3, while a log on a side follows the face: -z gives 8 and +x gives 12. The hook
    // goes by the side its support is on: above is 0, below is 1, +z is 4.
    const struct {
        const char* node;
        Pos face;
        int param2;
    } cases[] = {
        {"test:oven", {0, 1, 0}, 3},  {"test:log", {0, 1, 0}, 3},   {"test:log", {0, 0, -1}, 8},
        {"test:log", {1, 0, 0}, 12},  {"test:hook", {0, -1, 0}, 0}, {"test:hook", {0, 1, 0}, 1},
        {"test:hook", {0, 0, -1}, 4},
    };
    for (const auto& [node, face, param2] : cases) {
        ann.hold(node);
        ann.right_click(post, post + face);
        EXPECT_EQ(node_at(post + face), engine().map.make_node(node, param2))
            << node << " at " << pos_text(face);
        // Three cases use the cell above the post, so it must be emptied for the next one.
        set_node(post + face, "air");
    }
}

TEST_F(WorldActions, ProtectionStopsPlayersButNotADigThatTheyDoNotMakeByHand) {
    auto ann = join("ann");
    int violations = 0;
    // The newest rule is asked first and decides whether the earlier one is heard: x == 0 is
    // closed to everyone, and other cells pass on to the earlier rule.
    engine().protection.wrap(
        [](Pos pos, std::string_view name, const auto& earlier) { return pos.x == 0 || earlier(pos, name); });
    engine().protection.on_violation.add([&](Pos, std::string_view) { ++violations; });
    set_node(on_floor, "test:block");

    EXPECT_FALSE(ann.dig(on_floor));
    ann.place("test:block", on_floor.above());
    EXPECT_EQ(violations, 2);
    EXPECT_EQ(ann.count("test:block"), 1);

    // A dig made by no player goes through despite the rule, and its drop lies on the ground
    // instead of in an inventory.
    EXPECT_TRUE(engine().actions.dig(on_floor));
    EXPECT_EQ(dropped(), (Counts{{"test:block", 1}}));

    set_node(on_floor, "test:block");
    EXPECT_TRUE(engine().actions.dig_for(on_floor, ann));
    EXPECT_EQ(ann.count("test:block"), 2) << "the drop is the player's";
    EXPECT_EQ(violations, 2);
}

TEST_F(WorldActions, AQuietAskOfProtectionGivesTheSameAnswerAndLetsNoQueryTell) {
    std::vector<bool> told;
    engine().protection.wrap([&](Pos pos, std::string_view, const auto&) {
        told.push_back(engine().protection.may_tell());
        return pos.x == 0;
    });
    EXPECT_TRUE(engine().protection.is_protected_quietly({0, 0, 0}, "ann"));
    EXPECT_FALSE(engine().protection.is_protected_quietly({1, 0, 0}, "ann"));
    EXPECT_TRUE(engine().protection.is_protected({0, 0, 0}, "ann"));
    EXPECT_EQ(told, (std::vector<bool>{false, false, true}));
}

TEST_F(WorldActions, ARightClickActionComesBeforePlacingUnlessSneaking) {
    int rings = 0;
    add_node("test:bell", {.on_right_click = [&](Pos, const Player&) { ++rings; }});
    auto ann = join("ann");
    set_node(on_floor, "test:bell");

    // The bell takes this click, so nothing is placed. The sneaking click skips the bell, which is
    // why rings ends at 1.
    ann.place("test:block", on_floor.above());
    EXPECT_EQ(name_at(on_floor.above()), "air");
    ann.sneak();
    ann.place("test:block", on_floor.above());
    EXPECT_EQ(name_at(on_floor.above()), "test:block");
    EXPECT_EQ(rings, 1);
}

TEST_F(WorldActions, ACallbackThatThrowsIsLoggedAndRefuses) {
    add_node("test:trap", {.can_dig = [](Pos, const Player&) -> bool { throw std::runtime_error("snap"); }});
    auto ann = join("ann");
    set_node(on_floor, "test:trap");

    EXPECT_FALSE(ann.dig(on_floor));
    EXPECT_THAT(errors(), ElementsAre("Error in can_dig of test:trap: snap"));
}

TEST_F(WorldActions, EatingHandsBackItsReplacementEvenToAFullInventory) {
    add_package("soup", [](Engine& engine) {
        engine.items.register_craft_item("test:soup", {.on_use = engine.actions.eat(3, "test:cup")});
    });
    auto ann = join("ann");
    ann.set_hp(10);
    ann.hold("test:soup 2");
    ann.fill_up_with("test:pebble");

    // One soup stays in hand and the other slots are full, so the first cup falls to the ground.
    // The second use empties the hand's slot and that cup lands there. Two meals of 3 take the
    // health from 10 to 16.
    ann.left_click();
    EXPECT_EQ(dropped(), (Counts{{"test:cup", 1}}));
    ann.left_click();
    EXPECT_EQ(ann.wielded().name, "test:cup");
    EXPECT_EQ(ann.hp(), 16);
}

TEST_F(WorldActions, APunchHurtsOthersWithinReach) {
    auto ann = join("ann"), bob = join("bob");
    ann.hold("test:pick");
    ann.left_click(bob);
    ann.left_click(ann);
    bob.stand_at({0, 0.5, 10});
    ann.left_click(bob);

    // Only the first punch counts, for 4 of 20: the second is aimed at ann herself and the third
    // at someone ten cells off.
    EXPECT_EQ(bob.hp(), 16);
    EXPECT_EQ(ann.hp(), 20);
    EXPECT_EQ(ann.wielded().wear, 0);
}

TEST_F(WorldActions, AThrownItemLandsWellAwayEvenWhenLookingDown) {
    auto ann = join("ann");
    // An almost vertical look leaves hardly any sideways direction, so a throw along it alone
    // would land at the player's feet.
    ann.report_look({0, -1, 0.01});
    ann.hold("test:pebble 5");
    ann.drop(2);
    step(2);

    EXPECT_EQ(ann.count("test:pebble"), 3);
    EXPECT_EQ(dropped(), (Counts{{"test:pebble", 2}}));
    EXPECT_GT(distance(entities("dropped_item").at(0).position(), ann.position()), 1.5);
}

TEST_F(WorldActions, EveryRespawnHandlerRunsAndTheLastPlacementStands) {
    auto ann = join("ann");
    ann.die();
    ann.respawn();
    EXPECT_EQ(ann.position(), engine().terrain.spawn_cell().centre().raised(-0.5));

    // Handlers run in the order they were added, so the position with x = 9 overwrites the one
    // with 5.
    for (const double x : {5, 9})
        engine().players.on_respawn.add([x](Respawn& respawn) {
            respawn.player.set_position({x, 0.5, 0});
            respawn.placed = true;
        });
    ann.respawn();
    EXPECT_NE(ann.position().x, 9) << "the living do not respawn";
    ann.die();
    ann.respawn();
    EXPECT_EQ(ann.position().x, 9);
    EXPECT_EQ(ann.hp(), 20);
}

using Respawning = Workshop;

TEST_F(Respawning, GivesBackTheBreath) {
    auto ann = join("ann");
    ann.set_breath(0);
    ann.die();
    ann.respawn();
    EXPECT_EQ(ann.breath(), max_breath);
}

}  // namespace
}  // namespace ostwyn
