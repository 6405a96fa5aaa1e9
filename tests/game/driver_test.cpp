/*
 * Checks the driver's requests: which ones are errors, what the replies hold and that a run can be
 * repeated. Requests that may fail go through `send`, which returns the whole reply, while `as`
 * and `ask` also expect success. Some tests reach into the engine as well, to add handlers before
 * a request or to see its effect apart from its reply. Slots count from 1 in requests, but from 0
 * in the engine's lists and in replies.
 */
#include "tests/game/driven_game.h"

namespace ostwyn {
namespace {

using DriverRequests = DrivenGame;

// Ann joins first, so that the other requests in her name fail for a reason of their own, and her
// second join is itself a case.
TEST_F(DriverRequests, WhatIsMalformedOrNamesNothingIsAnError) {
    as("ann", "join");
    for (const char* line : {
             "",
             "[1]",
             R"({"do": "fly"})",
             R"({"do": "join", "player": "ann"})",
             R"({"do": "join", "player": "a b"})",
             R"({"do": "chat", "player": "bob", "text": "hi"})",
             R"({"do": "dig", "player": "ann", "under": [0, 0]})",
             R"({"do": "left", "player": "ann", "object": 99999})",
             R"({"do": "pose", "player": "ann", "slot": 33})",
             R"({"do": "set_list", "player": "ann", "list": "pocket", "stacks": []})",
             R"({"do": "step", "seconds": -1})",
             R"({"do": "spawn", "name": "none", "pos": [0, 0, 0]})",
             R"({"do": "count", "min": [-1e9, -1e9, -1e9], "max": [1e9, 1e9, 1e9]})",
         }) {
        const Value reply = send(line);
        EXPECT_EQ(reply["ok"], Value(false)) << line;
        EXPECT_TRUE(reply["error"].text()) << line;
    }
}

TEST_F(DriverRequests, AMalformedRequestChangesNothing) {
    as("ann", "join", {{"pos", start_position}});
    // `pos` is well formed and only `hp` is not, so a driver that applied each field as it read it
    // would leave ann at 9, 9, 9.
    send(R"({"do": "pose", "player": "ann", "pos": [9, 9, 9], "hp": "none"})");
    EXPECT_EQ(as("ann", "player")["pos"].point(), start_position);
}

TEST_F(DriverRequests, JoinHandlersSeeThePrivilegesThatWereAskedFor) {
    bool held = false;
    // Added before the join, since it must run within it: privileges granted only after the
    // handlers would leave `held` false.
    engine().players.on_join.add([&](const Player&) { held = engine().privileges.has("ann", server_admin); });
    as("ann", "join", {{"privs", Value::List{server_admin}}});
    EXPECT_TRUE(held);
}

TEST_F(DriverRequests, NumbersAndFlagsAreSubmittedAsTexts) {
    ui::Fields seen;
    engine().screens.on_submit.add([&](const Submission& submission) { seen = submission.fields; });
    as("ann", "join");
    as("ann", "submit", {{"fields", Value::Table{{"price", 2.5}, {"open", true}}}});
    EXPECT_EQ(seen, (ui::Fields{{"price", "2.5"}, {"open", "true"}}));
}

TEST_F(DriverRequests, AHiddenListIsRefusedAndOneThatIsNotThereIsAnError) {
    as("ann", "join", {{"pos", start_position}});
    set_node(on_floor, "default:chest");
    meta_at(on_floor).list("hidden").resize(1);
    meta_at(on_floor).list("hidden").set(0, {"default:stick"});
    as("ann", "right", {{"under", on_floor}, {"above", on_floor.above()}});
    const auto take_from = [&](std::string_view list) {
        return send(concat(R"({"do": "transfer", "player": "ann", "from": {"slot": 1, "list": ")", list,
                           R"("}, "to": {"own": true, "list": "main", "slot": 20}})"))["ok"];
    };

    // A refusal by the game still gives an ok reply, so only the stick that stays behind shows
    // that nothing moved.
    EXPECT_EQ(take_from("hidden"), Value(true));
    EXPECT_FALSE(meta_at(on_floor).list("hidden").is_empty());
    EXPECT_EQ(take_from("none"), Value(false));
}

TEST_F(DriverRequests, EventsComeInOrderWithTheReply) {
    as("ann", "join", {{"privs", Value::List{"server_admin"}}});
    // The whole list is compared, so one event too many or a changed order fails as well.
    EXPECT_EQ(send(R"({"do": "chat", "player": "ann", "text": "/give ann Stick 2"})")["events"],
              *deserialize(R"([
        {"type": "log", "level": "action", "text": "ann gives default:stick 2 to ann"},
        {"type": "chat", "to": "ann", "text": "Gave default:stick 2 to ann."}])"));
}

TEST_F(DriverRequests, TheWorldCanBeArrangedAndLookedAt) {
    ask("fill",
        {{"min", Pos{500, 1, 500}}, {"max", Pos{501, 1, 500}}, {"name", "default:chest"}, {"param2", 2}});
    // The empty first entry leaves slot 1 free and puts the wood in slot 2, which is index 1 in
    // the reply.
    ask("set_list",
        {{"pos", Pos{500, 1, 500}}, {"list", "main"}, {"stacks", Value::List{{}, "default:wood 4"}}});

    const Value chest = ask("node", {{"pos", Pos{500, 1, 500}}});
    EXPECT_EQ(chest["param2"], Value(2));
    EXPECT_EQ(chest["lists"]["main"].list().at(1), to_value(ItemStack{"default:wood", 4}));
    // The box is 3 by 2 by 1 cells: two chests and one cell of air over three cells of cobble
    // floor.
    EXPECT_EQ(ask("count", {{"min", Pos{500, 0, 500}}, {"max", Pos{502, 1, 500}}}),
              *deserialize(R"({"air": 1, "default:chest": 2, "default:cobble": 3})"));
    EXPECT_EQ(ask("recipe", {{"method", "fuel"}, {"items", Value::List{"default:coalblock"}}})["time"],
              Value(370));
    EXPECT_EQ(ask("catalogue")["items"]["default:pick_wood"]["type"], Value("tool"));
}

TEST_F(DriverRequests, TheSameSeedAndRequestsGiveTheSameGame) {
    options.flat = false;
    const auto play = [&](const char* world) {
        options.world_folder = folder.path() / world;
        as("ann", "join");
        const Value home = as("ann", "player")["pos"];
        ask("step", {{"seconds", 120}});
        const Value seen = Value::List{ask("objects", {{"pos", home}, {"radius", 100}}),
                                       ask("count", {{"min", Pos{-40, -40, -40}}, {"max", Pos{40, 40, 40}}})};
        // Ends this game, so that the next request starts another in the folder set by then.
        stop();
        return seen;
    };
    EXPECT_EQ(play("one"), play("two"));
}

}  // namespace
}  // namespace ostwyn
