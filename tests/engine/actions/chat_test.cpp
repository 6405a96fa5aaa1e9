/*
 * Plays chat from the players' side: they say lines, and the tests compare what is heard, which
 * privileges are held and what items arrive. Messages, commands and the console go through the
 * engine that Workshop sets up.
 */
#include "tests/engine/actions/workshop.h"

namespace ostwyn {
namespace {

using Chatting = Workshop;

TEST_F(Chatting, AMessageReachesWhomTheHooksAllowAndForgesNoLine) {
    auto ann = join("ann"), bob = join("bob"), cat = join("cat");
    Lines asked;
    engine().chat.add_delivery_hook([&](const Player& from, const Player& to, std::string_view message) {
        asked.push_back(concat(from.name(), " to ", to.name(), ": ", message));
        return to.name() != "cat";
    });

    // The line break would let ann's message pass for a line of cat's. It arrives as a backslash
    // and an n, so bob hears a single line.
    ann.say("hi\n<cat> bye");
    // The first byte of a two-byte UTF-8 character with nothing after it: nobody hears it, and the
    // hook is not even asked.
    ann.say("\xc3");

    EXPECT_THAT(bob.heard(), ElementsAre("<ann> hi\\n<cat> bye"));
    EXPECT_THAT(cat.heard(), IsEmpty());
    EXPECT_THAT(asked, UnorderedElementsAre("ann to ann: hi\\n<cat> bye", "ann to bob: hi\\n<cat> bye",
                                            "ann to cat: hi\\n<cat> bye"));

    // Commands and what is sent to everybody are no ordinary messages.
    asked.clear();
    EXPECT_THAT(cat.say("/help help"), SizeIs(1));
    engine().chat.announce("Stopping");
    EXPECT_THAT(cat.heard(), ElementsAre("Stopping"));
    EXPECT_THAT(asked, IsEmpty());
}

TEST_F(Chatting, CommandsNeedTheirPrivilegesWhichLastAcrossRestarts) {
    add_package("echo", [](Engine& engine) {
        engine.privileges.register_("shout", {});
        // The name has a slash of its own, and a command is typed with one more, hence "//echo"
        // below.
        engine.chat.register_command(
            "/echo", {"<text>", "Repeat", {"shout"}, [&engine](const Player& caller, std::string_view text) {
                          engine.chat.tell(caller, "[", text, "]");
                      }});
    });
    auto ann = join("ann", {"server_admin"}), bob = join("bob");
    const std::string refusal = "You don't have permission to run this command (missing privileges: ";

    EXPECT_THAT(bob.say("//echo x"), ElementsAre(refusal + "shout)"));
    EXPECT_THAT(bob.say("/grant bob shout"), ElementsAre(refusal + "server_admin)"));
    EXPECT_THAT(bob.say("/help"), Contains("Commands: /help"));
    EXPECT_THAT(bob.say("/help //echo"), ElementsAre("//echo <text>: Repeat"));
    EXPECT_THAT(ann.say("/grant bob flight"), ElementsAre("Unknown privilege: flight"));
    ann.say("/grant bob shout");

    restart();
    bob = rejoin("bob");
    // Spaces before the argument are dropped, but the one at its end is kept.
    EXPECT_THAT(bob.say("//echo   a b "), ElementsAre("[a b ]"));
    engine().platform_commands.run_from_console("revoke bob shout", [](const std::string&) {});
    EXPECT_THAT(bob.say("//echo x"), ElementsAre(refusal + "shout)"));
}

TEST_F(Chatting, NewPlayersGetTheConfiguredPrivilegesOnce) {
    // Ann's first visit comes before the setting changes, so her second must add nothing to what
    // she has; only bob, who is new, gets the two configured.
    join("ann").leave();
    configure("new_player_privileges", "team, brannok");
    join("ann");
    join("bob");

    EXPECT_EQ(engine().privileges.to_value(),
              *deserialize(R"({"ann": ["money"], "bob": ["brannok", "team"]})"));
}

TEST_F(Chatting, GiveHandsOutKnownItemsInSaneCounts) {
    auto ann = join("ann", {"server_admin"});
    // In turn an unknown item, a name with nothing around its colon, a count below zero, one far
    // too large, and a player who has not joined.
    for (const char* line : {"/give ann test:none", "/give ann :", "/give ann test:cup -1",
                             "/give ann test:cup 99999999", "/give bob test:cup"})
        ann.say(line);
    EXPECT_TRUE(ann.main().is_empty());

    ann.say("/give ann test:cup 120");
    EXPECT_EQ(ann.count("test:cup"), 120);
}

}  // namespace
}  // namespace ostwyn
