/*
 * Checks beds from crafting to respawning: how the two halves are placed and removed, who counts
 * as asleep, and what is kept in the world's file. Most tests put a player to bed with `in_bed`
 * and then ask `night_is_skipped`, which serves as the test of whether everyone present sleeps.
 * Restarts and a damaged file show what survives outside memory.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Beds : GameTest {
    // The head half for a bed whose foot is on `on_floor` and whose owner looks along +z when
    // placing it; the pillow is the bottom of that cell.
    static constexpr Pos head{0, 1, 1};
    static constexpr Vec3 on_pillow{0, 0.5, 1};

    Beds() : GameTest(only({"default", "wool", "beds"})) {}

    TestPlayer in_bed(std::string_view name, Pos foot = on_floor) {
        auto player = join(name);
        player.place("beds:bed_red", foot);
        player.right_click(foot);
        return player;
    }

    // Sets the evening anew on each call, so it can be asked repeatedly. Within five seconds the
    // time of day can only fall below 0.9 by the jump to morning.
    bool night_is_skipped() {
        engine().clock.set_time_of_day(0.9);
        return step_until([&] { return engine().clock.time_of_day() < 0.9; }, 5);
    }
};

TEST_F(Beds, ABedHasTwoHalvesAndItsSleeperGetsUpBesideTheHead) {
    auto ann = join("ann"), bob = join("bob");
    EXPECT_EQ(crafted_from({{"wool:white", "wool:red", "wool:red"}, {"default:stick", "", "default:stick"}}),
              "beds:bed_bottom_red");
    // The head lies one cell ahead of the look, and the sleeper gets up beside it, a quarter turn
    // to one side. Looking along +z gives a step to -x, and looking along +x a step to +z.
    const std::pair<Pos, Vec3> heads_and_sides[] = {{{0, 1, 1}, {-1, 0.5, 1}},
                                                    {{1, 1, 0}, {1, 0.5, 1}},
                                                    {{0, 1, -1}, {1, 0.5, -1}},
                                                    {{-1, 1, 0}, {-1, 0.5, -1}}};
    for (const auto& [head_cell, side] : heads_and_sides) {
        // This spot is clear of all four head cells, so she never blocks her own bed.
        ann.stand_at({2, 0.5, 2});
        ann.report_look((head_cell - on_floor).centre());
        ann.place("beds:bed_red", on_floor);
        EXPECT_EQ(name_at(head_cell), "beds:bed_top_red");

        ann.right_click(on_floor);
        // A bed in use does not take a second sleeper, so bob stays where he is. Ann's own second
        // click gets her up.
        bob.right_click(on_floor);
        EXPECT_EQ(ann.position(), head_cell.centre().raised(-0.5));
        EXPECT_EQ(bob.position(), start_position);
        ann.right_click(on_floor);
        EXPECT_EQ(ann.position(), side);

        // Digging the foot must clear the head as well, or it would stand in the way of later
        // rounds.
        EXPECT_TRUE(ann.dig(on_floor));
        EXPECT_EQ(name_at(head_cell), "air");
    }
}

TEST_F(Beds, AHeadThatIsClearedAwayLeavesNoItem) {
    join("ann").place("beds:bed", on_floor);
    // The item belongs to the foot, so the head alone gives nothing.
    ASSERT_TRUE(engine().actions.dig(head));
    EXPECT_THAT(dropped(), IsEmpty());
}

TEST_F(Beds, ABlockedOrProtectedHeadCellRefusesTheBed) {
    auto ann = join("ann");
    set_node(head, "default:stone");
    ann.place("beds:bed", on_floor);
    EXPECT_EQ(name_at(on_floor), "air");

    set_node(head, "air");
    std::vector<Pos> violations;
    // Only the head's cell is protected. The click is aimed at the floor and the foot's cell is
    // free, so the bed has to ask about the second cell itself.
    engine().protection.wrap([](Pos pos, std::string_view, const auto&) { return pos == head; });
    engine().protection.on_violation.add([&](Pos pos, std::string_view) { violations.push_back(pos); });
    ann.right_click(on_floor.below());
    EXPECT_EQ(count_nodes({on_floor, head}, "air"), 2);
    // The same bed was refused twice and is still in her hand.
    EXPECT_EQ(ann.count("beds:bed_bottom_blue"), 1);
    EXPECT_THAT(violations, ElementsAre(head));
}

TEST_F(Beds, TheNightIsSkippedWhenAllSleepAndTheyRespawnInBedAfterARestart) {
    auto ann = in_bed("ann");
    step(5);
    auto bob = join("bob");
    EXPECT_FALSE(night_is_skipped());
    bob.leave();
    // Bob's foot is two cells along x from ann's, so the beds do not overlap.
    in_bed("bob", {2, 1, 0});
    EXPECT_TRUE(night_is_skipped());
    EXPECT_NEAR(engine().clock.time_of_day(), 0.23, 0.001);
    step(5);
    // One greeting for two evenings: the first, with bob awake, gave none.
    EXPECT_THAT(ann.heard(), ElementsAre("Good night!!!"));

    restart();
    ann = join("ann");
    ann.die();
    ann.respawn();
    EXPECT_EQ(ann.position(), on_pillow);
}

TEST_F(Beds, ASleeperCountsAfterARestartButNotOnceOutOfBed) {
    in_bed("ann");
    restart();
    auto ann = rejoin("ann");
    EXPECT_TRUE(night_is_skipped());

    ann.stand_at({300, 0.5, 0});
    EXPECT_FALSE(night_is_skipped()) << "the bed is out of the active area";
    ann.stand_at(start_position);
    step(1.1);
    // The bed remembers its sleeper by name, which is how she counted after the restart. Once the
    // bed is active again and finds her elsewhere, the name is cleared within 1.1 seconds.
    EXPECT_EQ(meta_at(on_floor).text("player"), "");

    ann.right_click(on_floor);
    ASSERT_TRUE(ann.dig(on_floor));
    EXPECT_FALSE(night_is_skipped());
}

TEST_F(Beds, AnUnreadableFileIsSetAside) {
    write_world_file("beds_player_spawns", "{broken");
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("beds_player_spawns")));
    // The damaged file is moved out of the way, so the next skipped night can write a new one in
    // its place.
    EXPECT_FALSE(world_file("beds_player_spawns"));
    in_bed("ann");
    EXPECT_TRUE(night_is_skipped());
    EXPECT_EQ(engine().files.read_table("beds_player_spawns").value()["ann"].point(), on_pillow);
}

TEST_F(Beds, AFailedWriteIsLogged) {
    in_bed("ann");
    // A folder with something in it stands where the file should go, so writing must fail. The
    // night is skipped all the same.
    std::filesystem::create_directories(options.world_folder / "beds_player_spawns/in_the_way");
    EXPECT_TRUE(night_is_skipped());
    EXPECT_THAT(errors(), Contains(HasSubstr("respawn points could not be written")));
}

}  // namespace
}  // namespace ostwyn
