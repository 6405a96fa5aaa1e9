/*
 * Follows team flags from crafting and planting to moving, capturing and losing them, then the
 * land they protect and the turrets that stand on it. Players do the planting and punching, while
 * some records, relations and spawns are written straight into store(). A flag is checked from
 * three sides: its two nodes in the map, its record in store() and what saved() holds. Settings
 * are read when they are used, so a configure() in the middle of a test changes what happens next.
 */
#include "tests/mods/devaririvaveza/team_test.h"

namespace ostwyn {
namespace {

using TeamFlags = TeamTest;

// Far enough out that the cell is not loaded after a restart with the player standing at red_base.
constexpr Pos far_away{900, 1, 0};

TEST_F(TeamFlags, FlagAndTurretAreCrafted) {
    constexpr std::string_view stick = "default:stick", mese = "default:mese_crystal",
                               gold = "default:gold_ingot";
    EXPECT_EQ(crafted_from({{stick, "wool:white"}, {stick, ""}, {stick, ""}}), "ctf:flag");
    EXPECT_EQ(crafted_from({{mese, gold, mese}, {gold, mese, gold}, {mese, gold, mese}}),
              "ctf_turret:turret");
}

TEST_F(TeamFlags, AFlagThatCannotBePlacedIsKept) {
    auto ann = member("ann", "red"), loner = join("loner");
    plant(loner, on_floor);
    EXPECT_THAT(loner.heard(), ElementsAre("You are not part of a team!"));
    EXPECT_EQ(loner.count("ctf:flag"), 1);

    set_node(on_floor.above(), "default:chest");
    // A flag takes two cells. The filled chest leaves no place for the top, so the pole must not
    // be set either.
    meta_at(on_floor.above()).list("main").set(0, {"default:diamond"});
    plant(ann, on_floor);
    EXPECT_EQ(ann.count("ctf:flag"), 1);
    EXPECT_EQ(name_at(on_floor), "air");

    plant(ann, red_base);
    // Planting right under a flag of one's own would put the new top where the old pole stands.
    set_node(red_base.below(), "air");
    plant(ann, red_base.below());
    EXPECT_EQ(name_at(red_base.below()), "air");
    EXPECT_THAT(flags("red"), ElementsAre(red_base));

    // Only the cell above is on red's land.
    configure("ctf_flag_protect_distance", "3");
    auto bob = member("bob", "blue");
    // At a distance of 3, red's land reaches 3 cells down from the flag, so this cell is free and
    // the one above is not. The top would replace the stone there, which counts as digging on
    // red's land.
    const Pos under_land = red_base.below(4);
    fill({under_land.below(), under_land.above()}, "default:stone");
    set_node(under_land, "air");
    plant(bob, under_land);
    EXPECT_EQ(name_at(under_land.above()), "default:stone");
    EXPECT_EQ(bob.count("ctf:flag"), 1);
    EXPECT_THAT(bob.heard(), ElementsAre("You cannot dig on team red's land"));
    configure("ctf_flag_protect_distance", "25");

    // Plain stone gives way to the top, unlike the filled chest.
    set_node(on_floor.above(), "default:stone");
    plant(ann, on_floor);
    EXPECT_EQ(ann.count("ctf:flag"), 0);
    EXPECT_EQ(name_at(on_floor.above()), "ctf:flag_top_red");
    EXPECT_EQ(meta_at(on_floor.above()).hover_text(), "red's flag");
    EXPECT_FALSE(ann.dig(on_floor));
}

TEST_F(TeamFlags, MembersRespawnAtTheSpawnFlagHoweverFarAway) {
    auto ann = member("ann", "red");
    plant(ann, red_base);
    plant(ann, far_away);
    // The spawn is moved to the far flag by hand and saved, because the restart reads the teams
    // back from what was saved.
    store().team("red")->spawn = far_away;
    store().save();
    ann.stand_by(red_base);
    restart();

    ann = rejoin("ann");
    // The test has a meaning only in this state: an unloaded cell shows no flag node, and that
    // must not be taken for a flag that has gone missing.
    ASSERT_FALSE(engine().map.is_loaded(far_away));
    ann.die();
    ann.respawn();
    EXPECT_EQ(ann.position(), far_away.centre());
    EXPECT_THAT(printed(), Not(Contains("Replacing flag...")));
}

TEST_F(TeamFlags, ATeamsOnlyFlagMovesHoweverFarAway) {
    configure("ctf_multiple_flags", "false");
    auto ann = member("ann", "red");
    plant(ann, far_away);
    ann.stand_by(red_base);
    restart();

    ann = rejoin("ann");
    // With one flag per team, planting again takes the old flag away. Both its cells have to be
    // cleared although no player is near them.
    plant(ann, red_base);
    EXPECT_THAT(ann.heard(), ElementsAre("red's flag has been moved"));
    EXPECT_THAT(flags("red"), ElementsAre(red_base));
    EXPECT_EQ(saved()["teams"]["red"]["spawn"].pos(), red_base);
    EXPECT_EQ(count_nodes({far_away, far_away.above()}, "air"), 2);
}

TEST_F(TeamFlags, AFlagThatIsGoneDoesNotHauntItsCell) {
    configure("ctf_multiple_flags", "false");
    auto ann = owner("ann", "red"), bob = member("bob", "blue");
    plant(ann, red_base);
    ann.right_click(red_base);
    // From here on red must have forgotten red_base. Otherwise ann's planting at blue_base would
    // clear away bob's new flag as if it were red's old one.
    ann.press("delete");
    plant(bob, red_base);
    plant(ann, blue_base);
    EXPECT_EQ(name_at(red_base), "ctf:flag");

    // The nodes go but blue's record stays. Planting on the very cell of that record must not
    // clear the new flag, list it twice or report a move.
    fill({red_base, red_base.above()}, "air");
    plant(bob, red_base);
    EXPECT_EQ(name_at(red_base), "ctf:flag");
    EXPECT_THAT(flags("blue"), ElementsAre(red_base));
    EXPECT_THAT(bob.heard(), IsEmpty());
}

TEST_F(TeamFlags, OnlyAnEnemyAtWarCaptures) {
    auto ann = member("ann", "red"), bob = member("bob", "blue"), loner = join("loner");
    // The name of the top node ends in the team's colour, so this is what leads to flag_top_blue
    // further down.
    store().team("blue")->data.color = "blue";
    plant(ann, red_base);

    EXPECT_THAT(punch(ann, red_base), IsEmpty());
    EXPECT_THAT(punch(loner, red_base), ElementsAre("You are not part of a team!"));
    // Applies to teams that have no relation of their own, as red and blue here until war is set
    // between them.
    configure("ctf_default_diplo_state", "truce");
    EXPECT_THAT(punch(bob, red_base), ElementsAre("You are at peace with this team!"));

    store().diplo.set("blue", "red", "war");
    // A punch on the top counts for the whole flag.
    EXPECT_THAT(punch(bob, red_base.above()),
                ElementsAre("red's flag at (10,-3) has been captured by bob (team blue)"));
    EXPECT_THAT(board("red"), ElementsAre("The flag at (10,-3) has been captured by blue"));
    EXPECT_THAT(board("blue"), ElementsAre("bob captured flag (10,-3) from red"));
    EXPECT_THAT(flags("red"), IsEmpty());
    EXPECT_THAT(flags("blue"), ElementsAre(red_base));
    // The record changes hands at once; the nodes have followed it after these five seconds.
    step(5);
    EXPECT_EQ(name_at(red_base.above()), "ctf:flag_top_blue");
    EXPECT_EQ(meta_at(red_base).hover_text(), "blue's flag");

    // With one flag per team, a captured flag is removed instead of being handed over.
    configure("ctf_multiple_flags", "false");
    punch(ann, red_base);
    EXPECT_EQ(count_nodes({red_base, red_base.above()}, "air"), 2);
    EXPECT_THAT(flags("blue"), IsEmpty());
}

TEST_F(TeamFlags, ACapturedFlagLosesItsNameAndItsTeamChoosesAnotherSpawn) {
    constexpr Pos keep{13, 1, -3};
    auto ann = member("ann", "red"), bob = member("bob", "blue");
    plant(ann, red_base);
    plant(ann, keep);
    EXPECT_EQ(store().team("red")->spawn, red_base);
    // This writes to the stored record itself, so the messages below use the new name.
    store().area.get_flag(red_base)->name = "Hold";

    punch(bob, red_base);
    EXPECT_THAT(board("red"), ElementsAre("Hold has been captured by blue"));
    EXPECT_THAT(board("blue"), ElementsAre("bob captured 'Hold' from red"));
    EXPECT_TRUE(saved()["teams"]["blue"]["flags"].list().at(0)["name"].is_nil());
    // The spawn was the captured flag, so it is cleared rather than left pointing at blue's. The
    // next respawn falls back on a flag red still has, here keep.
    EXPECT_TRUE(saved()["teams"]["red"]["spawn"].is_nil());
    for (const auto& [player, spawn] : {std::pair{ann, keep}, {bob, red_base}}) {
        player.die();
        player.respawn();
        EXPECT_EQ(player.position(), spawn.centre()) << player.name();
    }
}

TEST_F(TeamFlags, TakenFlagsAreWonAtHomeEvenAfterAReload) {
    constexpr Pos keep{12, 1, -3};
    configure("ctf_flag_capture_take", "true");
    auto ann = member("ann", "red"), bob = member("bob", "blue"), cat = member("cat", "blue");
    plant(ann, red_base);
    plant(ann, keep);
    plant(bob, blue_base);
    store().area.get_flag(keep)->name = "Keep";

    EXPECT_THAT(punch(bob, red_base), ElementsAre("red's flag at (10,-3) has taken by bob (team blue)"));
    EXPECT_THAT(punch(bob, keep), ElementsAre("Keep has been taken from red by bob (team blue)"));
    EXPECT_THAT(punch(cat, keep),
                ElementsAre("This flag has been taken by bob", "who is a member of team blue"));
    step(5);
    EXPECT_EQ(name_at(keep.above()), "ctf:flag_captured_top");
    EXPECT_EQ(meta_at(keep.above()).hover_text(), "Keep - red");
    // Taken is not yet lost: the land stays red's until the flag has been brought home.
    EXPECT_EQ(store().area.get_area(keep), "red");
    // Cat belongs to the right team but holds no flag, so her punch at home wins nothing.
    EXPECT_THAT(punch(cat, blue_base), ElementsAre("Own flag"));

    // The reload comes between taking the flags and bringing them home, so who holds which flag
    // has to survive it.
    join("boss", {"team"}).say("/reload_ctf");
    EXPECT_THAT(punch(bob, blue_base),
                ElementsAre("Own flag", "Returning flag",
                            "red's flag at (10,-3) has been captured by bob (team blue)", "Returning flag",
                            "Keep has been taken from red by bob (team blue)"));
    EXPECT_THAT(flags("blue"), ElementsAre(blue_base, red_base, keep));
    // The newest entry comes first: the two captures stand above the two takings, and in each pair
    // Keep, which came second, stands on top.
    EXPECT_THAT(board("red"),
                ElementsAre("Keep has been captured by blue", "The flag at (10,-3) has been captured by blue",
                            "Keep has been taken by blue", "The flag at (10,-3) has been taken by blue"));
    EXPECT_THAT(board("blue"),
                ElementsAre("bob captured 'Keep' from red", "bob captured flag (10,-3) from red",
                            "bob snatched 'Keep' from red", "bob snatched flag (10,-3) from red"));
}

TEST_F(TeamFlags, AHoldEndsWithTakeMode) {
    configure("ctf_flag_capture_take", "true");
    auto ann = member("ann", "red"), bob = member("bob", "blue");
    plant(ann, red_base);
    punch(bob, red_base);

    // Switched off while bob still holds the flag. The first punch drops the hold and says so; the
    // silence after the second shows that it is gone.
    configure("ctf_flag_capture_take", "false");
    EXPECT_THAT(punch(ann, red_base), ElementsAre("Oops! This flag should not be captured. Reverting."));
    EXPECT_THAT(punch(ann, red_base), IsEmpty());
}

TEST_F(TeamFlags, StrayPolesAreClearedAndDoubleRecordsReported) {
    auto ann = member("ann", "red");
    set_node(on_floor, "ctf:flag");
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Unowned flag");
    step(5);
    EXPECT_EQ(name_at(on_floor), "air");

    plant(ann, red_base);
    // Puts a second record on the same cell, which the punch then reports instead of picking one
    // of the two.
    store().area.add_flag("red", red_base);
    EXPECT_THAT(punch(ann, red_base), ElementsAre(StartsWith("[CTF ERROR]")));
}

using TeamLand = TeamTest;

TEST_F(TeamLand, TheNearestFlagWithinTheCubeOwnsACell) {
    auto ann = member("ann", "red"), bob = member("bob", "blue");
    plant(bob, {-30, 1, 0});
    plant(ann, {0, 1, 0});
    // The flags stand at x = -30 and x = 0. The cell at -14 is 14 from red's and 16 from blue's,
    // and for the one at -16 it is the reverse. (25,1,25) is red's though it is over 35 away in a
    // straight line, as each axis is measured by itself. Upwards the land reaches 26, one more
    // than the distance. A negative distance leaves even the flag's own cell free, and a huge one
    // still ends at 999.
    const struct {
        std::string distance;
        Pos cell;
        std::optional<std::string> team;
    } cases[] = {
        {"25", {25, 1, 25}, "red"},    {"25", {26, 1, 0}, {}},      {"25", {0, 27, 0}, "red"},
        {"25", {0, 28, 0}, {}},        {"25", {-14, 1, 0}, "red"},  {"25", {-16, 5, 0}, "blue"},
        {"5.5", {5, 1, 0}, "red"},     {"5.5", {6, 1, 0}, {}},      {"-1e300", {0, 1, 0}, {}},
        {"1e300", {999, 1, 0}, "red"}, {"1e300", {1000, 1, 0}, {}},
    };
    for (const auto& [distance, cell, team] : cases) {
        configure("ctf_flag_protect_distance", distance);
        EXPECT_EQ(store().area.get_area(cell), team) << distance << " " << pos_text(cell);
    }
}

TEST_F(TeamLand, IsProtectedWhileItsFlagIsNotLoaded) {
    plant(member("ann", "red"), blue_base);
    restart();
    // The owner is found from the flag's record, so its node need not be loaded.
    EXPECT_EQ(store().area.get_area(blue_base.above(20)), "red");
}

TEST_F(TeamLand, OnlyMembersChangeItAndEarlierProtectionStillHolds) {
    constexpr Pos sacred{1, 1, 0};
    add_package("shrine", [&](Engine& engine) {
        engine.protection.wrap([&](Pos pos, std::string_view, const auto&) { return pos == sacred; });
    });
    // Moves the package just added to the front, so that its rule is there first and the teams'
    // rule has to pass the question on to it. This is what keeps sacred from ann, who may dig
    // elsewhere on her land.
    std::ranges::rotate(packages, packages.end() - 1);
    auto ann = member("ann", "red"), ally = member("ally", "blue"), boss = join("boss", {"team"});
    store().diplo.set("red", "blue", "alliance");
    plant(ann, red_base);
    fill({on_floor, sacred}, "default:dirt");

    // Neither an alliance nor the team privilege gives a right to dig here.
    for (const auto& outsider : {ally, boss}) {
        EXPECT_FALSE(outsider.dig(on_floor));
        EXPECT_THAT(outsider.heard(), ElementsAre("You cannot dig on team red's land"));
    }
    ann.stand_by(on_floor);
    EXPECT_TRUE(ann.dig(on_floor));
    EXPECT_FALSE(ann.dig(sacred));
}

struct Turrets : TeamTest {
    Turrets() { configure("enable_damage", "true"); }

    std::vector<Object> bullets() { return entities("ctf_turret:arrow_entity"); }
};

TEST_F(Turrets, ShootAtOtherTeamsAndHitWhoeverIsNear) {
    auto ann = member("ann", "red"), bob = member("bob", "blue"), loner = join("loner");
    loner.place("ctf_turret:turret", on_floor);
    EXPECT_EQ(loner.count("ctf_turret:turret"), 1);
    EXPECT_EQ(name_at(on_floor), "air");

    ann.place("ctf_turret:turret", on_floor);
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Owned by red");
    ann.stand_at({9, 1.2, 0});
    bob.stand_at({8, 0.5, 0});
    // Empties the list of sounds so far, so that the check below sees the shot alone.
    sounds();
    ASSERT_TRUE(step_until([&] { return !bullets().empty(); }, 20));
    ASSERT_THAT(bullets(), SizeIs(1));
    // The shot is meant for bob: from the turret at (0,1,0) to one above his feet, (8,1.5,0), is
    // (8,0.5,0), and twice that is (16,1,0). Aimed at ann it would be (18,2.4,0).
    EXPECT_EQ(bullets()[0].velocity(), (Vec3{16, 1, 0}));
    EXPECT_THAT(sounds(), ElementsAre("laser"));

    // Without the turret no second bullet can add to the damage. The one in flight takes 2 from
    // bob and also 2 from ann: the turret does not aim at its own team, but the bullet hits her as
    // she stands beside him.
    set_node(on_floor, "air");
    step(1);
    EXPECT_THAT((std::vector{ann.hp(), bob.hp(), loner.hp()}), ElementsAre(18, 18, 20));
    EXPECT_THAT(bullets(), IsEmpty());
}

TEST_F(Turrets, FireAtEveryoneOfAnotherTeamInRangeAlliesToo) {
    auto ann = member("ann", "red"), bob = member("bob", "blue"), cat = member("cat", "blue"),
         ally = member("ally", "green"), loner = join("loner");
    store().diplo.set("red", "green", "alliance");
    ann.place("ctf_turret:turret", on_floor);
    const std::pair<TestPlayer, Vec3> places[] = {{ann, {-5, 0.5, 0}},
                                                  {bob, {5, 0.5, 0}},
                                                  {cat, {0, 0.5, 5}},
                                                  {ally, {0, 0.5, -5}},
                                                  {loner, {5, 0.5, 5}}};
    for (const auto& [player, feet] : places) player.stand_at(feet);
    sounds();
    ASSERT_TRUE(step_until([&] { return !bullets().empty(); }, 20));
    // One each for bob, cat and ally, whose alliance with red does not spare her. ann is of the
    // turret's own team, and loner has none.
    EXPECT_THAT(bullets(), SizeIs(3));
    EXPECT_THAT(sounds(), ElementsAre("laser", "laser", "laser"));
}

TEST_F(Turrets, GoOverToTheTeamWhoseLandTheyStandOn) {
    auto ann = member("ann", "red"), bob = member("bob", "blue");
    ann.place("ctf_turret:turret", on_floor);
    // Blue's flag at (10,1,-3) brings the turret's cell at (0,1,0) onto blue's land, so the turret
    // turns on ann, whose team placed it.
    plant(bob, red_base);
    ann.stand_at({-8, 0.5, 0});
    EXPECT_TRUE(step_until([&] { return ann.hp() < max_health; }, 20));
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Owned by blue");
    EXPECT_EQ(bob.hp(), max_health);
}

TEST_F(Turrets, BulletsEndAtANodeAtAPlayerOnceArmedOrAfterTwoSeconds) {
    join("ann");
    // A place and the seconds a bullet lasts there. Inside a node it ends almost at once, inside
    // ann about 0.25 seconds in, as it does not hit players from the start, and in free air
    // shortly after 2 seconds.
    const std::pair<Vec3, double> lives[] = {
        {{9, 0, 0}, 0.05}, {start_position.raised(1), 0.25}, {{9, 5, 0}, 2.05}};
    for (const auto& [place, seconds] : lives) {
        const Object bullet = engine().objects.spawn("ctf_turret:arrow_entity", place);
        double age = 0;
        // The handle turns false once the bullet is removed. The limit of 3 seconds ends the loop
        // if that does not happen, and the age is then too high for the check.
        for (; bullet && age < 3; age += step_seconds) step();
        EXPECT_NEAR(age, seconds, 0.06) << pos_text(place);
    }
}

}  // namespace
}  // namespace ostwyn
