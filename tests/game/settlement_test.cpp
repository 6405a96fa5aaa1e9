/*
 * Plays several packages against each other on one map: team land against a building character,
 * flags against turrets and respawning, and a shop against world editing and its owner's account.
 * The helpers move a player next to a node before clicking it, so each click also changes where
 * that player stands, and later steps that depend on distance set the position again. Outcomes are
 * read from the nodes, from chat and from the stores of the loaded packages. Two of the tests
 * restart midway to see that what was agreed or owned is still there.
 */
#include "mods/devaririvaveza/ctf/ctf.h"
#include "mods/money/money.h"
#include "tests/game/driven_game.h"

namespace ostwyn {
namespace {

/// Where teams, characters, shops and world editing meet.
struct Settlement : DrivenGame {
    Settlement() { configure("only_peaceful_mobs", "true"); }

    void say(std::string_view player, std::string_view text) { as(player, "chat", {{"text", text}}); }
    void submit(std::string_view player, const Value::Table& fields) {
        as(player, "submit", {{"fields", fields}});
    }
    void point(std::string_view player, std::string_view button, Pos under) {
        as(player, "pose", {{"pos", under.centre() + Vec3{0, 0.5, -2}}});
        click(player, button, under);
    }
    // The item is used on the node below `pos`, so there must be ground there.
    void place(std::string_view player, std::string_view item, Pos pos) {
        carry(player, {item});
        point(player, "right", pos.below());
    }
};

TEST_F(Settlement, ABuilderStaysOffAnotherTeamsLandUntilItsFlagIsCaptured) {
    as("ann", "join", {{"privs", Value::List{"team"}}});
    as("bob", "join");
    for (const char* line : {"/team add red", "/team add blue", "/join red", "/team join bob blue"})
        say("ann", line);
    const Pos flag{0, 1, 30};
    place("ann", "ctf:flag", flag);

    place("bob", "kithra:builder_npc_spawner", on_floor);
    point("bob", "right", on_floor);
    submit("bob", {{"name", "Bo"}, {"submit", ""}});
    const auto build = [&] {
        // The builder is looked up by place and clicked before each order, so that the fields are
        // sent to its open screen. Bob is posed anew as well, because a click on the flag has
        // taken him to z 28 before the second run.
        for (const Value::Table& order : {Value::Table{{"schemlist", "CHG:1"}}, {{"build_start", ""}}}) {
            as("bob", "pose", {{"pos", Vec3{0, 0.5, -1}}});
            as("bob", "right",
               {{"object", ask("objects", {{"pos", Vec3{0, 1.5, 0}}, {"radius", 0.1}}).list().at(0)["id"]}});
            submit("bob", order);
        }
        ask("step", {{"seconds", 220}});
    };
    // The two areas meet between z 4 and z 5, 25 nodes from the flag at z 30. Both corners belong
    // to an area, so the claimed one has 10 x 9 x 5 = 450 cells.
    const Area open_ground{{0, 1, 0}, {9, 9, 4}}, claimed{{0, 1, 5}, {9, 9, 9}};

    build();
    EXPECT_GT(count_nodes(open_ground, "default:wood"), 0);
    // Wood in the open part shows that the builder did work, so the 450 cells of air are due to
    // the claim and not to idleness.
    EXPECT_EQ(count_nodes(claimed, "air"), claimed.volume());

    point("bob", "left", flag);
    // The same orders are given again, so only the loss of the flag can explain wood on the land
    // that was claimed.
    build();
    EXPECT_GT(count_nodes(claimed, "default:wood"), 0);
}

TEST_F(Settlement, TwoTeamsPlayAMatchThatOutlastsARestart) {
    configure("enable_damage", "true");
    const Pos red_flag{0, 1, 30}, blue_flag{100, 1, 0}, blue_home{140, 1, 0}, turret{3, 1, 30};
    // What the player was told while the request ran.
    const auto told = [&](std::string_view player, std::string_view verb, Value::Table fields) {
        fields["player"] = player;
        fields["do"] = verb;
        // The request is sent directly rather than through `as`, because the chat lines are in the
        // events of the whole reply. Only lines addressed to this player are kept.
        const Value reply = send(serialize(fields));
        EXPECT_EQ(reply["ok"], Value(true)) << serialize(reply);
        Lines lines;
        for (const Value& event : reply["events"].list())
            if (event["type"] == Value("chat") && event["to"] == Value(player))
                lines.push_back(event["text"].text().value_or(""));
        return lines;
    };
    const auto punch = [&](std::string_view player, Pos pos) {
        as(player, "pose", {{"pos", pos.centre() + Vec3{0, 0.5, -2}}});
        return told(player, "left", {{"under", pos}, {"above", pos.above()}});
    };
    // The player clicks the top of the node below, so `pos` is the cell that would be filled. The
    // lines returned tell why it was not.
    const auto build_on = [&](std::string_view player, Pos pos) {
        carry(player, {"default:wood"});
        as(player, "pose", {{"pos", pos.centre() + Vec3{0, -0.5, -2}}});
        return told(player, "right", {{"under", pos.below()}, {"above", pos}});
    };
    const auto hp = [&](std::string_view player) { return *as(player, "player")["hp"].number(); };
    // Besides telling where the player comes back, this leaves them standing there.
    const auto respawn_at = [&](std::string_view player) {
        as(player, "pose", {{"hp", 0}});
        as(player, "respawn");
        return as(player, "player")["pos"];
    };
    const Value at_blue_home = Value::List{140.0, 1.0, 0.0};
    // Each use of this reference comes before the restart, after which the packages are loaded
    // anew.
    ctf::Ctf& store = loaded<ctf::Ctf>();
    const auto name_of = [&](Pos pos) { return *ask("node", {{"pos", pos}})["name"].text(); };

    as("ann", "join", {{"privs", Value::List{"team"}}});
    as("bob", "join");
    as("cat", "join");
    for (const char* line : {"/team add red", "/team add blue", "/join red"}) say("ann", line);
    EXPECT_THAT(told("bob", "chat", {{"text", "/join blue"}}), ElementsAre("bob has joined team blue"));
    say("cat", "/join red");
    // Bob has to own blue before he can set its colour and, later, offer peace in its name.
    say("ann", "/team_owner bob");
    place("ann", "ctf:flag", red_flag);
    place("bob", "ctf:flag", blue_flag);
    place("ann", "ctf_turret:turret", turret);
    // Blue's owner gives his team its colour.
    say("bob", "/team");
    submit("bob", {{"admin", ""}});
    submit("bob", {{"color", "blue"}, {"save", ""}});

    EXPECT_THAT(build_on("bob", red_flag + Pos{4, 0, 0}), ElementsAre("You cannot dig on team red's land"));
    EXPECT_EQ(name_of(red_flag + Pos{4, 0, 0}), "air");
    as("ann", "pose", {{"pos", Vec3{0, 0.5, 0}}});
    // Bob stands five nodes from red's turret at x 3, while ann waits 30 nodes off. He is moved
    // away again once he has been hurt.
    as("bob", "pose", {{"pos", Vec3{8, 0.5, 30}}});
    ask("step", {{"seconds", 6}});
    EXPECT_LT(hp("bob"), 20);
    as("bob", "pose", {{"pos", blue_home.centre() + Vec3{0, -0.5, -3}}});

    // Without `ctf_flag_capture_take`, a single punch captures the flag where it stands.
    EXPECT_THAT(punch("ann", blue_flag),
                ElementsAre("blue's flag at (100,0) has been captured by ann (team red)"));
    ask("step", {{"seconds", 5}});
    EXPECT_EQ(name_of(blue_flag.above()), "ctf:flag_top_red");
    // Blue has just lost its only flag, and bob needs one of his own to bring red's back to.
    place("bob", "ctf:flag", blue_home);

    configure("ctf_flag_capture_take", "true");
    // With the setting on, a punch merely takes the flag along. It counts as captured once its
    // carrier punches a flag of his own team, and until then red's own cat is told who has it.
    EXPECT_THAT(punch("bob", red_flag), ElementsAre("red's flag at (0,30) has taken by bob (team blue)"));
    EXPECT_THAT(punch("cat", red_flag),
                ElementsAre("This flag has been taken by bob", "who is a member of team blue"));
    EXPECT_THAT(punch("bob", blue_home),
                ElementsAre("Own flag", "Returning flag",
                            "red's flag at (0,30) has been captured by bob (team blue)"));
    as("cat", "pose", {{"pos", Vec3{60, 0.5, 0}}});
    // Bob waits five nodes from the flag for the seconds in which its top changes colour.
    as("bob", "pose", {{"pos", Vec3{0, 0.5, 25}}});
    ask("step", {{"seconds", 5}});
    EXPECT_EQ(name_of(red_flag.above()), "ctf:flag_top_blue");

    say("bob", "/team");
    submit("bob", {{"diplo", ""}});
    submit("bob", {{"peace_red", ""}});
    // A plain member can neither answer the offer nor clear it away.
    say("cat", "/team");
    submit("cat", {{"btn_y1", ""}});
    submit("cat", {{"clear", ""}});
    // The offer still stands and the war goes on, so neither of cat's buttons had an effect.
    EXPECT_EQ(store.diplo.check_requests("blue", "red"), "peace");
    EXPECT_EQ(store.diplo.get("red", "blue"), "war");
    say("ann", "/team");
    submit("ann", {{"btn_y1", ""}});
    // The second press must not answer anything again, which is why the treaty and the newest
    // entry of red's log are checked after it.
    submit("ann", {{"btn_y1", ""}});  // by now the first entry is the news of the treaty
    EXPECT_EQ(store.diplo.get("red", "blue"), "peace");
    EXPECT_EQ(store.team("red")->log.front().msg, "You have accepted the peace request from blue");
    // Blue now also holds the flag at `red_flag`, yet bob returns to the one he placed himself.
    EXPECT_EQ(respawn_at("bob"), at_blue_home);

    restart();
    for (const char* player : {"ann", "bob", "cat"}) as(player, "join");
    EXPECT_THAT(punch("ann", red_flag), ElementsAre("You are at peace with this team!"));
    // The spot is the one where bob was refused on red's behalf; since the capture it refuses ann
    // on blue's. The turret has changed sides in the same way and now hurts her.
    EXPECT_THAT(build_on("ann", red_flag + Pos{4, 0, 0}), ElementsAre("You cannot dig on team blue's land"));
    as("ann", "pose", {{"pos", Vec3{8, 0.5, 30}}});
    ask("step", {{"seconds", 6}});
    EXPECT_LT(hp("ann"), 20);
    EXPECT_EQ(ask("node", {{"pos", turret}})["meta"]["hover_text"], Value("Owned by blue"));
    EXPECT_EQ(respawn_at("bob"), at_blue_home);
    EXPECT_THAT(serialize(as("bob", "player")["hud"]), HasSubstr(R"("text":"blue")"));
}

TEST_F(Settlement, AShopThatWasEditedElsewhereStillTradesForItsOwnerAfterARestart) {
    as("ann", "join", {{"privs", Value::List{"brannok"}}});
    as("bob", "join");
    place("ann", "money:shop", on_floor);
    point("ann", "right", on_floor);
    submit("ann", {{"shopname", "Timber"},
                   {"action", "S"},
                   {"nodename", "default:wood"},
                   {"amount", "2"},
                   {"costsell", "5"}});
    carry("ann", {"default:wood 3"});
    // The shop sells two pieces for 5. Of the three put in here, one must be left after a single
    // sale.
    as("ann", "transfer", {{"from", own("main", 1)}, {"to", shown("main")}});
    say("ann", "/money pay bob 1");  // a new account is first saved by a change

    say("ann", "//p set");
    // The two punches mark the corners (0,1,0) and (2,0,0). Flipping x within 0 to 2 takes the
    // shop from x 0 to x 2, and the move adds 200 to z, which gives the place where bob looks for
    // it.
    point("ann", "left", on_floor);
    point("ann", "left", on_floor + Pos{2, -1, 0});
    for (const char* line : {"//move z 200", "//flip x", "//dig"}) say("ann", line);
    restart();

    const Pos shop = on_floor + Pos{2, 0, 200};
    auto bob = join("bob");
    point("bob", "right", shop);
    submit("bob", {{"buttonbuy", ""}});
    EXPECT_EQ(bob.count("default:wood"), 2);
    EXPECT_EQ(meta_at(shop).list("main").count("default:wood"), 1);
    // Ann has not rejoined, so the sale reaches her account while she is away: the 99 left after
    // paying bob, plus the price of 5.
    EXPECT_EQ(loaded<money::Money>().get_money("ann"), 104);
}

}  // namespace
}  // namespace ostwyn
