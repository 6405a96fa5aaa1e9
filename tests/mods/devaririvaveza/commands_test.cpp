/*
 * Has players type commands and plain chat, and compares the lines that come back to a manager, a
 * plain player, a team owner and someone without a team. Two of the tests are tables run through a
 * loop on one set of teams, so their rows build on what earlier rows have changed. say() returns
 * the sender's own answer, while the lines that reach the others are fetched with heard().
 */
#include <array>

#include "tests/mods/devaririvaveza/team_test.h"

namespace ostwyn {
namespace {

using TeamCommands = TeamTest;
using testing::_;

TEST_F(TeamCommands, AManagerSetsUpTheTeams) {
    auto boss = join("boss", {"team"});
    const std::string obsolete = "This command will be made obsolete! Use '/team add name' instead!";
    // One session, so the order of the rows matters. red!! is stored as red, which makes the next
    // red a duplicate. bob does not enter the game here; the commands alone give him a record and
    // a team. The joining line is sent before the team is looked up, so it shows even for the
    // missing green. /team_owner switches the status on and off. boss joins red again after
    // becoming its admin and is a plain member from then on.
    const std::pair<std::string, Lines> dialogue[] = {
        {"/team", {}},
        {"/team add red!!", {"Added team 'red'"}},
        {"/team add red", {"Error adding team 'red'"}},
        {"/ateam blue_2", {obsolete, "Added team blue_2"}},
        {"/ateam red team", {obsolete, "Error adding team red team"}},
        {"/ateam", {obsolete, "Error adding team "}},
        {"/team join bob green", {"joining 'bob' to team 'green'"}},
        {"/team player bob", {"Player 'bob' could not be found"}},
        {"/team_owner bob", {"Unable to do that :/ bob does not exist, or is not part of a valid team."}},
        {"/team join bob red now", {"joining 'bob' to team 'red'", "bob has joined team red"}},
        {"/team_owner bob", {"bob was upgraded to an admin of red"}},
        {"/join red", {"boss has joined team red"}},
        {"/reload_ctf", {"CTF core reloaded!"}},
        {"/team red", {"Team red:", "1>> bob (team owner)", "2>> boss"}},
        {"/team player bob", {"bob is in team red (team owner)"}},
        {"/team_owner bob", {"bob was downgraded from team admin status"}},
        {"/team_owner boss", {"boss was upgraded to an admin of red"}},
        {"/join red", {"boss has joined team red"}},
        {"/team player boss", {"boss is in team red"}},
        {"/join green", {}},
        {"/join blue_2", {"boss has joined team blue_2"}},
        {"/team player boss", {"boss is in team blue_2"}},
        {"/ctf", {"CTF cleaned!"}},
        {"/team all", {"Teams:", ">> blue_2 (0 flags, 1 players)", ">> red (0 flags, 1 players)"}},
    };
    for (const auto& [typed, answer] : dialogue) EXPECT_EQ(boss.say(typed), answer) << typed;
    EXPECT_THAT(boss.say("/team help"), SizeIs(7));
}

TEST_F(TeamCommands, APlainPlayerManagesNothing) {
    configure("ctf_players_can_change_team", "false");
    define("red");
    define("blue");
    auto ann = join("ann");
    ann.say("/join red");
    // Taken after ann's first join, which the setting still allows. Comparing the whole store
    // again at the end shows that the refused commands left no trace.
    const Value before = saved();

    EXPECT_THAT(ann.say("/join blue"), ElementsAre("You are not allowed to switch teams, traitor!"));
    EXPECT_THAT(ann.say("/team add green"), ElementsAre("You can not do this!"));
    // The first line is the joining message, sent before the right to do so is checked.
    EXPECT_THAT(ann.say("/team join ann blue"), ElementsAre(_, "You can not do this!"));
    for (const char* typed : {"/ateam green", "/ctf", "/reload_ctf", "/team_owner ann"})
        EXPECT_THAT(ann.say(typed), ElementsAre(HasSubstr("missing privileges: team"))) << typed;
    // With the team left out, the words are not recognised as a join at all, and the help is shown
    // instead.
    EXPECT_THAT(ann.say("/team join ann"), ElementsAre("'join ann' is an invalid parameter to /team",
                                                       "Try:", _, _, _, _, "Showing the Team GUI"));
    EXPECT_EQ(saved(), before);
}

TEST_F(TeamCommands, OnlyOwnersPostAndTheirPostsGoToTheBottom) {
    auto ann = owner("ann", "red"), boss = join("boss", {"team"});
    EXPECT_THAT(boss.say("/post hi"), ElementsAre("Could not post message"));
    // Being a member is not enough to post, even with the team privilege.
    boss.say("/join red");
    EXPECT_THAT(boss.say("/post hi"), ElementsAre("You do not own that team"));

    // Something has to be on the board already to show that ann's post goes below it.
    store().post("red", {"News"});
    EXPECT_THAT(ann.say("/post Dig in"), ElementsAre("Posted: Dig in"));
    EXPECT_THAT(board("red"), ElementsAre("News", "Dig in"));
}

TEST_F(TeamCommands, OrdinaryChatStaysInTheTeamWhileCommandsAndAllReachEverybody) {
    auto ann = member("ann", "red"), amy = member("amy", "red");
    auto bob = member("bob", "blue"), bea = member("bea", "blue");
    auto loner = join("loner");
    const TestPlayer* everybody[] = {&ann, &amy, &bob, &bea, &loner};

    // What ann and amy (red), bob and bea (blue) and loner (no team) hear.
    using Heard = std::array<Lines, 5>;
    const auto to_all = [](const std::string& line) {
        return Heard{{{line}, {line}, {line}, {line}, {line}}};
    };
    const Heard to_red{{{"<ann> psst"}, {"<ann> psst"}, {}, {}, {}}};
    // The answer comes five times for one typed line, as many times as there are players here.
    const Lines no_mates(5, "You are not yet part of a team, so you have no mates to send to");
    struct Case {
        const char *team_channel, *global_channel;
        // A reference, because the loop tells the sender from the others by address. A copy would
        // match no entry of everybody.
        const TestPlayer& sender;
        const char* typed;
        Heard heard;
    };
    // The rows run in order on the same players: loner has no team until the /join row, after
    // which the last hello goes to blue. With the team channel on, chat from someone without a
    // team goes to everybody if the global channel is on, and is refused if it is off.
    const Case cases[] = {
        {"true", "true", ann, "psst", to_red},
        {"true", "false", ann, "psst", to_red},
        {"true", "true", loner, "anyone?", to_all("GLOBAL <loner> anyone?")},
        {"true", "false", loner, "anyone?", {{{}, {}, {}, {}, no_mates}}},
        {"false", "true", ann, "aloud", to_all("<ann> aloud")},
        {"false", "false", loner, "aloud", to_all("<loner> aloud")},
        {"true", "true", ann, "/all hi", to_all("red <ann> hi")},
        {"true", "true", loner, "/all hi", to_all("GLOBAL <loner> hi")},
        {"true", "false", ann, "/all hi", {{{"The global channel is disabled"}, {}, {}, {}, {}}}},
        {"true", "true", loner, "/team player ann", {{{}, {}, {}, {}, {"ann is in team red"}}}},
        {"true", "true", loner, "/join blue", to_all("loner has joined team blue")},
        {"true", "true", loner, "hello", {{{}, {}, {"<loner> hello"}, {"<loner> hello"}, {"<loner> hello"}}}},
    };
    for (const Case& row : cases) {
        configure("ctf_team_channel", row.team_channel);
        configure("ctf_global_channel", row.global_channel);
        // This call already takes the sender's lines, so heard() would have nothing left for that
        // player. The loop compares the answer in its place.
        const Lines answer = row.sender.say(row.typed);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(everybody[i] == &row.sender ? answer : everybody[i]->heard(), row.heard[i])
                << row.sender.name() << ": " << row.typed << ", with team_channel " << row.team_channel
                << " and global_channel " << row.global_channel << ", heard by " << everybody[i]->name();
    }
}

}  // namespace
}  // namespace ostwyn
