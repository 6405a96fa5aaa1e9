/*
 * Plays through the team panel and the flag's own screen as a user would: test players open them
 * by chat command or right click, press or forge buttons, and the results are read from labels,
 * button names, player positions and ctf.txt. Most checks on teams go through saved(), so they
 * hold only once a change has reached the file, while some setups write straight into the store's
 * memory. Players and teams are made first, because member() and owner() define a team on first
 * use.
 */
#include "tests/mods/devaririvaveza/team_test.h"

namespace ostwyn {
namespace {

struct TeamScreens : TeamTest {
    /// The buttons after the four tabs.
    static Lines controls(const TestPlayer& player) {
        // The panel must be open with all four tabs, since the range starts at the fifth button.
        const Lines buttons = player.buttons();
        return {buttons.begin() + 4, buttons.end()};
    }
    static void press_on(const TestPlayer& player, std::string_view tab, std::string_view button) {
        open_tab(player, tab);
        player.press(button);
    }
    // Reads the first pair in the file, so it suits tests with just two teams.
    std::string state() { return saved()["diplo"].list().at(0)["state"].text().value(); }
};

TEST_F(TeamScreens, ThePanelOpensAsConfigured) {
    auto ann = member("ann", "red");
    const struct {
        std::string key, value, screen;
    } changes[] = {
        {"team_gui_initial", "diplo", "ctf:dip"},           {"team_gui_initial", "flags", "ctf:flags"},
        {"flag_teleport_gui", "no", "ctf:board"},           {"news_gui", "no", ""},
        {"team_gui_initial", "admin", "ctf:team_settings"}, {"team_gui", "no", ""},
    };
    // The rows build on one another, as no setting is put back. With flags still the initial tab,
    // turning off flag_teleport_gui falls back to the board, and turning off news_gui too leaves
    // nothing to open.
    for (const auto& [key, value, screen] : changes) {
        configure("ctf_" + key, value);
        // Without this, a screen left from the previous row could pass for one that /team opened.
        ann.close_screen();
        EXPECT_THAT(ann.say("/team"), ElementsAre("Showing the Team GUI"));
        EXPECT_EQ(ann.screen_name(), screen) << key << " = " << value;
    }
}

TEST_F(TeamScreens, TheBoardShowsWhatFitsAndRequestsOnlyToOwners) {
    auto ann = owner("ann", "red"), amy = member("amy", "red");
    ann.say("/team");
    EXPECT_THAT(ann.labels(), ElementsAre("Welcome to the news panel", StartsWith("News such as")));
    EXPECT_THAT(controls(ann), IsEmpty());

    // The request is the only post, yet amy, who is no owner, gets the same placeholder as on an
    // empty board.
    store().post("red", {.msg = "alliance", .type = "request", .mode = "diplo", .team = "blue"});
    amy.say("/team");
    EXPECT_THAT(amy.labels(), ElementsAre("Welcome to the news panel", StartsWith("News such as")));
    store().team("red")->log.clear();

    for (int i = 1; i <= 12; ++i) store().post("red", {concat(i)});
    store().post("red", {.msg = "alliance", .type = "request", .mode = "diplo", .team = "blue"});
    // Drops what was printed so far, so that the next check sees only what ann's /team prints.
    printed();
    ann.say("/team");
    EXPECT_THAT(printed(), ElementsAre("break!"));
    amy.say("/team");
    // Posts run from the newest down. Ann's board holds the request and six messages, amy's nine
    // messages, so the request takes the room of three.
    EXPECT_THAT(ann.labels(), ElementsAre("blue offers an alliance treaty", "12", "11", "10", "9", "8", "7"));
    // The number in btn_y1 is the post's place from the top, counted from 1.
    EXPECT_THAT(controls(ann), ElementsAre("btn_y1", "btn_n1", "clear"));
    EXPECT_THAT(amy.labels(), ElementsAre("12", "11", "10", "9", "8", "7", "6", "5", "4"));
    EXPECT_THAT(controls(amy), IsEmpty());

    ann.press("clear");
    EXPECT_THAT(board("red"), IsEmpty());
}

TEST_F(TeamScreens, FriendshipNeedsConsentAndEnmityDoesNot) {
    // The name sky_blue has an underscore of its own, so peace_sky_blue cannot be split at its
    // last one.
    auto ann = owner("ann", "red"), bob = owner("bob", "sky_blue");
    press_on(ann, "diplo", "peace_sky_blue");
    EXPECT_THAT(controls(ann), ElementsAre("team_sky_blue", "cancel_sky_blue"));
    open_tab(bob, "diplo");
    EXPECT_THAT(bob.labels(),
                ElementsAre("Diplomacy from the perspective of sky_blue", "war", "request recieved"));
    // Withdrawing a request also takes it off the other team's board, after which peace can be
    // asked for again.
    ann.press("cancel_sky_blue");
    EXPECT_THAT(board("sky_blue"), IsEmpty());
    ann.press("peace_sky_blue");
    press_on(bob, "board", "btn_n1");
    EXPECT_THAT(board("sky_blue"), IsEmpty());

    press_on(ann, "diplo", "peace_sky_blue");
    press_on(bob, "board", "btn_y1");
    EXPECT_EQ(state(), "peace");
    press_on(bob, "diplo", "alli_red");
    press_on(ann, "board", "btn_y1");
    EXPECT_EQ(state(), "alliance");
    // Moves towards war take effect at once: this button ends the alliance, and the next ends the
    // peace, without bob answering.
    press_on(ann, "diplo", "peace_sky_blue");
    ann.press("war_sky_blue");
    EXPECT_EQ(state(), "war");

    // Newest first. The cancelled and the refused request have left no trace on either board.
    EXPECT_THAT(board("red"), ElementsAre("You have declared war on sky_blue",
                                          "You have cancelled the alliance treaty with sky_blue",
                                          "You have accepted the alliance request from sky_blue",
                                          "sky_blue has accepted your peace request"));
    EXPECT_THAT(board("sky_blue"),
                ElementsAre("red has declared war on you", "red has cancelled the alliance treaty",
                            "red has accepted your alliance request",
                            "You have accepted the peace request from red"));
}

TEST_F(TeamScreens, DiplomacyListsFourTeamsAndOtherPerspectivesHaveNoControls) {
    auto ann = owner("ann", "a");
    engine().privileges.grant("ann", {"team"});
    for (const char* team : {"b", "c", "d", "e", "f"}) define(team);
    press_on(ann, "diplo", "team_b");
    // From b's side the list skips b itself and stops after four, so f is missing. Ann's team
    // privilege brings her no treaty buttons here.
    EXPECT_THAT(controls(ann), ElementsAre("team_a", "team_c", "team_d", "team_e"));
}

TEST_F(TeamScreens, AStateOtherThanTheThreeOffersNoMove) {
    // The state is shown as configured, but truce is none of war, peace and alliance, so only the
    // button for blue's perspective remains.
    configure("ctf_default_diplo_state", "truce");
    auto ann = owner("ann", "red");
    define("blue");
    open_tab(ann, "diplo");
    EXPECT_THAT(ann.labels(), ElementsAre("Diplomacy from the perspective of red", "truce"));
    EXPECT_THAT(controls(ann), ElementsAre("team_blue"));
}

TEST_F(TeamScreens, ForgedSubmissionsChangeNothing) {
    auto ann = owner("ann", "red"), amy = member("amy", "red"), bob = owner("bob", "blue");
    define("green");
    plant(bob, blue_base);
    store().post("red", {"News"});
    // Bob's request lands above the news on red's board, so 1 is the request, 2 is plain news, and
    // 0 and 3 lie outside.
    press_on(bob, "diplo", "peace_red");
    // The spawn point exists, but its button is not turned on in this test, so goto_1_2_3 must not
    // move ann.
    configure("static_spawnpoint", "1,2,3");
    const Value before = saved();

    const struct {
        TestPlayer forger;
        std::string tab;
        Lines fields;
    } forgeries[] = {
        {amy, "board", {"clear", "btn_y1", "btn_n1"}},
        {amy, "diplo", {"peace_green"}},
        {amy, "admin", {"save"}},
        {ann,
         "board",
         {"btn_y0", "btn_y2", "btn_n3", "btn_y-2147483648", "btn_n99999999999", "btn_y", "save"}},
        {ann,
         "diplo",
         {"peace_blue", "cancel_blue", "peace_red", "peace_", "alli_green", "war_green", "btn_y1"}},
        {ann, "flags", {"goto_70_1_0", "goto_1_2_3", "goto_1e99_0_0", "goto_"}},
    };
    for (const auto& [forger, tab, fields] : forgeries) {
        for (const std::string& field : fields) {
            open_tab(forger, tab);
            // The colour goes along with every field, so a save that was wrongly accepted would
            // show up in the file.
            forger.submit({{field, ""}, {"color", "green"}});
            EXPECT_EQ(saved(), before) << field;
            EXPECT_EQ(forger.position(), start_position) << field;
        }
    }

    configure("ctf_flag_teleport_gui", "false");
    ann.say("/team");
    // With the flags tab turned off, submitting its button leaves ann on the board.
    ann.submit({{"flags", ""}});
    EXPECT_EQ(ann.screen_name(), "ctf:board");
}

TEST_F(TeamScreens, FlagButtonsLeadToTheFlags) {
    configure("ctf_spawn_in_flag_teleport_gui", "true");
    configure("static_spawnpoint", "1,2,3");
    auto ann = member("ann", "red");
    for (int x = -12; x < 13; ++x) store().team("red")->flags.push_back({.pos = {x, 5, -30}, .team = "red"});

    press_on(ann, "flags", "goto_1_2_3");
    EXPECT_EQ(ann.position(), (Vec3{1, 2, 3}));
    // There are 26 destinations, the spawn point and 25 flags, but only 20 get a button.
    EXPECT_THAT(controls(ann), SizeIs(20));
    ann.press("goto_-12_5_-30");
    EXPECT_EQ(ann.position(), (Vec3{-12, 5, -30}));

    // A spawn point with an unusable coordinate gets no button, so the first flag moves to the
    // front.
    configure("static_spawnpoint", "1,2.5,1e99");
    ann.press("flags");
    EXPECT_EQ(controls(ann).front(), "goto_-12_5_-30");
}

TEST_F(TeamScreens, AnOwnerChoosesAmongTheFlagColours) {
    auto ann = owner("ann", "red");
    plant(ann, red_base);
    open_tab(ann, "admin");
    ann.press("save", {{"color", "purple"}});
    EXPECT_THAT(ann.heard(), ElementsAre("Color purple does not exist!"));

    ann.press("save", {{"color", "green"}});
    EXPECT_EQ(ann.screen().all<ui::TextField>().at(0).text, "green");
    EXPECT_EQ(saved()["teams"]["red"]["data"]["color"], "green");
    // The file changes with the save, while the node above the pole is checked after the world has
    // had time to follow.
    step(5);
    EXPECT_EQ(name_at(red_base.above()), "ctf:flag_top_green");
}

using FlagBoard = TeamTest;

TEST_F(FlagBoard, OwnersNameAFlagAndMembersGetTheNews) {
    auto ann = owner("ann", "red"), amy = member("amy", "red"), bob = owner("bob", "blue");
    plant(ann, on_floor);
    amy.right_click(on_floor);
    bob.right_click(on_floor);
    EXPECT_EQ(amy.screen_name(), "ctf:board");
    EXPECT_FALSE(bob.has_screen_open());

    // An empty name counts as no name: going from Alpha to nothing is logged as renaming, going
    // from nothing to Beta as naming.
    for (const char* name : {"Alpha", "", "Beta"}) {
        ann.right_click(on_floor.above());
        ann.press("save", {{"flag_name", name}});
    }
    EXPECT_FALSE(ann.has_screen_open());
    EXPECT_THAT(board("red"), ElementsAre("A flag was named Beta at (0,0)", "Alpha was renamed to ",
                                          "A flag was named Alpha at (0,0)"));

    configure("ctf_flag_names", "false");
    ann.right_click(on_floor);
    EXPECT_FALSE(ann.has_screen_open());
    // With names turned off, the stored name Beta is gone from the file too.
    EXPECT_TRUE(saved()["teams"]["red"]["flags"].list().at(0)["name"].is_nil());
}

TEST_F(FlagBoard, ActsOnlyOnAFlagThatIsStillThePlayersToManage) {
    auto ann = owner("ann", "red"), bob = owner("bob", "blue"), boss = join("boss", {"team"});
    plant(ann, on_floor);
    ann.right_click(on_floor);
    boss.right_click(on_floor);
    // Ann and boss keep the screens they opened while the flag was red's. Bob's punch makes it
    // blue's, so ann's delete must do nothing.
    punch(bob, on_floor);
    ann.press("delete");
    EXPECT_THAT(flags("blue"), ElementsAre(on_floor));

    bob.right_click(on_floor);
    bob.press("delete");
    EXPECT_THAT(flags("blue"), IsEmpty());
    EXPECT_EQ(count_nodes({on_floor, on_floor.above()}, "air"), 2);

    printed();
    // The screen of boss outlives the flag, so its button finds nothing to delete.
    boss.press("delete");
    EXPECT_THAT(printed(), ElementsAre("No flag?!"));
}

}  // namespace
}  // namespace ostwyn
