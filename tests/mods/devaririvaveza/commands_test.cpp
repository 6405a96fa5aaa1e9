#include "tests/mods/devaririvaveza/team_test.h"

namespace ostwyn {
namespace {

using TeamCommands = TeamTest;
using testing::_;

TEST_F(TeamCommands, AManagerSetsUpTheTeams) {
    auto boss = join("boss", {"team"});
    const std::string obsolete = "This command will be made obsolete! Use '/team add name' instead!";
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
    const Value before = saved();

    EXPECT_THAT(ann.say("/join blue"), ElementsAre("You are not allowed to switch teams, traitor!"));
    EXPECT_THAT(ann.say("/team add green"), ElementsAre("You can not do this!"));
    EXPECT_THAT(ann.say("/team join ann blue"), ElementsAre(_, "You can not do this!"));
    for (const char* typed : {"/ateam green", "/ctf", "/reload_ctf", "/team_owner ann"})
        EXPECT_THAT(ann.say(typed), ElementsAre(HasSubstr("missing privileges: team"))) << typed;
    EXPECT_THAT(ann.say("/team join ann"), ElementsAre("'join ann' is an invalid parameter to /team",
                                                       "Try:", _, _, _, _, "Showing the Team GUI"));
    EXPECT_EQ(saved(), before);
}

TEST_F(TeamCommands, OnlyOwnersPostAndTheirPostsGoToTheBottom) {
    auto ann = owner("ann", "red"), boss = join("boss", {"team"});
    EXPECT_THAT(boss.say("/post hi"), ElementsAre("Could not post message"));
    boss.say("/join red");
    EXPECT_THAT(boss.say("/post hi"), ElementsAre("You do not own that team"));

    store().post("red", {"News"});
    EXPECT_THAT(ann.say("/post Dig in"), ElementsAre("Posted: Dig in"));
    EXPECT_THAT(board("red"), ElementsAre("News", "Dig in"));
}

class TestChatFilter : public ctf::ChatFilter {
public:
    explicit TestChatFilter(Engine& engine) : chat_(engine.chat) {}

    void register_filter(Filter filter) override {
        chat_.add_delivery_hook([filter](const Player& from, const Player& to, std::string_view message) {
            return filter(from.name(), to.name(), message) != Answer::do_not_deliver;
        });
    }

private:
    Chat& chat_;
};

TEST_F(TeamCommands, ChatStaysInTheTeamUnlessSentToAll) {
    packages.insert(packages.begin(), package<TestChatFilter>("chat_filter"));
    auto ann = member("ann", "red"), amy = member("amy", "red"), bob = member("bob", "blue");
    auto loner = join("loner");

    ann.say("psst");
    ann.say("/all hi");
    loner.say("anyone?");
    EXPECT_THAT(amy.heard(), ElementsAre("<ann> psst", "red <ann> hi", "GLOBAL <loner> anyone?"));
    EXPECT_THAT(bob.heard(), ElementsAre("red <ann> hi", "GLOBAL <loner> anyone?"));

    configure("ctf_global_channel", "false");
    EXPECT_THAT(ann.say("/all hi"), ElementsAre("The global channel is disabled"));
    EXPECT_THAT(loner.say("anyone?"), Contains(StartsWith("You are not yet part of a team")));
    configure("ctf_team_channel", "false");
    ann.say("aloud");
    EXPECT_THAT(bob.heard(), ElementsAre("<ann> aloud"));
}

}  // namespace
}  // namespace ostwyn
