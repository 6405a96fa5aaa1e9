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
        for (const Value::Table& order : {Value::Table{{"schemlist", "CHG:1"}}, {{"build_start", ""}}}) {
            as("bob", "pose", {{"pos", Vec3{0, 0.5, -1}}});
            as("bob", "right",
               {{"object", ask("objects", {{"pos", Vec3{0, 1.5, 0}}, {"radius", 0.1}}).list().at(0)["id"]}});
            submit("bob", order);
        }
        ask("step", {{"seconds", 220}});
    };
    const Area open_ground{{0, 1, 0}, {9, 9, 4}}, claimed{{0, 1, 5}, {9, 9, 9}};

    build();
    EXPECT_GT(count_nodes(open_ground, "default:wood"), 0);
    EXPECT_EQ(count_nodes(claimed, "air"), claimed.volume());

    point("bob", "left", flag);
    build();
    EXPECT_GT(count_nodes(claimed, "default:wood"), 0);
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
    as("ann", "transfer", {{"from", own("main", 1)}, {"to", shown("main")}});
    say("ann", "/money pay bob 1");  // a new account is first saved by a change

    say("ann", "//p set");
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
    EXPECT_EQ(loaded<money::Money>().get_money("ann"), 104);
}

}  // namespace
}  // namespace ostwyn
