/*
 * Tests the team data behind the screens: how settings are converted, how ctf.txt is loaded, saved
 * and set aside, how newcomers get a team, and how the team label follows membership. The file is
 * read at start-up, so tests that prepare it write it before they first touch store(). Settings
 * can also be changed while the game runs, as the allocation test does between joins.
 */
#include <set>

#include "tests/mods/devaririvaveza/team_test.h"

namespace ostwyn {
namespace {

using TeamStore = TeamTest;

TEST_F(TeamStore, SettingsAreReadAsTheirBuiltInValuesAre) {
    const struct {
        std::string key, configured;
        Value expected;
    } cases[] = {
        {"multiple_flags", "false", false},  {"flag_capture_take", "On", true},
        {"flag_protect_distance", "10", 10}, {"flag_protect_distance", "far", 25},
        {"maximum_in_team", "1e999", -1},    {"default_diplo_state", "7", "7"},
        {"of_another_package", "x", "x"},
    };
    // The built-in value decides the type: "On" becomes true and "10" a number, while the default
    // state stays the text "7". Where a number is expected, "far" and the overflowing "1e999" give
    // the built-in 25 and -1. A key the store does not know comes back as its configured text.
    for (const auto& [key, configured, expected] : cases) {
        configure("ctf_" + key, configured);
        EXPECT_EQ(store().setting(key), expected) << key;
    }
    printed();
    EXPECT_TRUE(store().setting("nothing").is_nil());
    EXPECT_THAT(printed(), ElementsAre("[DevarirIvaVeza] Setting nothing not found!"));
}

TEST_F(TeamStore, ADefinitionNeedsItsMarkAndAFreeName) {
    member("ann", "red");
    EXPECT_THROW(store().team(ctf::TeamDefinition{.name = "blue"}), std::invalid_argument);
    // A taken name gives null and leaves the existing team and its player alone.
    EXPECT_EQ(store().team({.name = "red", .add_team = true}), nullptr);
    EXPECT_THAT(store().teams, SizeIs(1));
    EXPECT_EQ(store().count_players_in_team("red"), 1);
}

TEST_F(TeamStore, EverythingInTheFileIsReadAndWrittenBack) {
    const std::string ann = R"("ann":{"auth":true,"name":"ann","team":"red"})";
    const std::string flag =
        R"({"claimed":{"player":"bob","team":"blue"},"name":"Keep","team":"red","x":1,"y":2,"z":-3})";
    const std::string file =
        concat(R"({"diplo":[{"one":"red","state":"peace","two":"blue"}],"players":{)", ann,
               R"(},"teams":{"red":{"data":{"add_team":true,"color":"green","name":"red"},"flags":[)", flag,
               R"(],"log":[{"icon":"flag_red","msg":"Lost"},{"mode":"diplo","msg":"alliance","team":"blue",)",
               R"("type":"request"}],"players":{)", ann, R"(},"spawn":)", flag, "}}}");
    write_world_file("ctf.txt", file);

    ASSERT_TRUE(store().save());
    // Compares parsed values, so the order of keys in the text does not matter.
    EXPECT_EQ(saved(), deserialize(file));
    // The claimed flag stands in the file twice, under flags and as spawn, but its position is
    // listed once.
    EXPECT_THAT(store().claimed, ElementsAre(Pos{1, 2, -3}));
}

TEST_F(TeamStore, StartUpMakesDoWithAnIncompleteFile) {
    write_world_file("ctf.txt",
                     R"({"teams":{"red":{}},"players":{"ann":{"team":"red"},"bob":{"team":"x"}}})");
    EXPECT_EQ(store().count_players_in_team("red"), 1);
    EXPECT_THAT(printed(), ElementsAre("[DevarirIvaVeza] Initialising...", "Adding player ann to team red",
                                       "Skipping player bob"));
    // Bob was skipped because team x does not exist, so he enters the game without a team.
    auto bob = join("bob");
    plant(bob, on_floor);
    EXPECT_THAT(bob.heard(), ElementsAre("You are not part of a team!"));

    // The store keeps its teams in memory, so the game has to stop before a new file is read.
    stop();
    write_world_file("ctf.txt", "{}");
    EXPECT_THAT(store().teams, IsEmpty());
}

TEST_F(TeamStore, AnUnreadableFileIsSetAside) {
    write_world_file("ctf.txt", "{\"teams\": {\"red\"");
    define("blue");
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("ctf.txt cannot be read")));
    // The damaged text is kept under another name, and the new ctf.txt starts with blue alone.
    EXPECT_EQ(world_file("ctf.txt.set-aside-1"), "{\"teams\": {\"red\"");
    EXPECT_THAT(saved()["teams"].table(), SizeIs(1));
}

TEST_F(TeamStore, NothingIsReloadedWhenTheSaveFails) {
    auto boss = join("boss", {"team"});
    // A directory that is not empty takes the file's place, so saving fails.
    std::filesystem::create_directories(engine().files.path_of("ctf.txt") / "in_the_way");
    boss.say("/team add red");

    EXPECT_THAT(boss.say("/reload_ctf"), ElementsAre(HasSubstr("nothing was reloaded")));
    EXPECT_THAT(errors(), Contains("[DevarirIvaVeza] Could not save ctf.txt"));
    // Red exists only in memory, and a reload would have lost it.
    EXPECT_NE(store().team("red"), nullptr);
}

TEST_F(TeamStore, NewPlayersAreAllocatedByMode) {
    for (const auto& [team, size] : Counts{{"three", 3}, {"five", 5}, {"four", 4}}) {
        define(team);
        for (int i = 0; i < size; ++i) store().team(team)->players.insert(concat(team, i));
    }
    const ctf::Teams before = store().teams;
    const struct {
        std::string mode, cap;
        std::set<std::string> teams;
    } cases[] = {
        {"0", "-1", {""}},     {"1", "5", {"three", "four"}}, {"2", "-1", {"five", "four"}},
        {"2", "4", {"three"}}, {"3", "1", {"three"}},         {"5", "-1", {""}},
    };
    int players = 0;
    // A cap of -1 means no limit. Mode 1 picks among the teams below the cap: with 5 that leaves
    // three and four. Mode 2 picks among the two largest of those, and mode 3 takes the smallest
    // whatever the cap. Modes 0 and 5 give no team.
    for (const auto& [mode, cap, teams] : cases) {
        configure("ctf_allocate_mode", mode);
        configure("ctf_maximum_in_team", cap);
        std::set<std::string> chosen;
        // Five joins per expected team, ten where there are two, give a varying choice the chance
        // to show each of them.
        for (std::size_t i = 0; i < 5 * teams.size(); ++i) {
            // The name must be fresh each time, since only new players are allocated.
            auto player = join(concat("new", ++players));
            chosen.insert(store().team_of(player.name()));
            player.leave();
            // Undoes the join, so that every newcomer meets sizes 3, 5 and 4.
            store().teams = before;
        }
        EXPECT_EQ(chosen, teams) << "mode " << mode << ", cap " << cap;
    }
    EXPECT_THAT(printed(), Contains("Unknown allocation mode: 5"));

    configure("ctf_allocate_mode", "1");
    // The smallest team already has 3 players, so none is below the cap.
    configure("ctf_maximum_in_team", "3");
    join("late");
    EXPECT_THAT(errors(), ElementsAre("[DevarirIvaVeza] No teams to join!"));

    store().teams = before;
    store().team("five")->players.clear();
    store().team("four")->players.clear();
    configure("ctf_allocate_mode", "3");
    EXPECT_EQ(store().team_of(join("tied").name()), "five");  // the first of the two in the walk
}

struct TeamLabel : TeamTest {
    static Lines shown_to(const Player& player) {
        Lines labels;
        for (const auto& [id, element] : player.hud().elements())
            labels.push_back(concat(element.text, " ", element.colour));
        return labels;
    }
};

TEST_F(TeamLabel, AppearsOnJoiningAndFollowsAtTheNextRefresh) {
    auto ann = join("ann", {"team"});
    define("red");
    define("blue");
    store().team("blue")->data.color = "blue";
    EXPECT_THAT(shown_to(ann), IsEmpty());

    ann.say("/join red");
    ann.say("/team join ann blue");
    // The refresh falls between 9.5 and 10.5 after the commands, so the label still names red
    // although ann is in blue by now.
    step(9.5);
    EXPECT_THAT(shown_to(ann), ElementsAre("red 0"));
    step(1);
    EXPECT_THAT(shown_to(ann), ElementsAre("blue 255"));

    ann.leave();
    EXPECT_THAT(shown_to(rejoin("ann")), ElementsAre("blue 255"));
}

TEST_F(TeamLabel, CanBeTurnedOff) {
    configure("ctf_hud", "false");
    auto ann = member("ann", "red");
    ann.say("/join red");
    // Goes past the time of the refresh, so neither joining nor refreshing has added a label.
    step(11);
    EXPECT_THAT(shown_to(ann), IsEmpty());
}

}  // namespace
}  // namespace ostwyn
