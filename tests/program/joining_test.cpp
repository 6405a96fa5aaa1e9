#include "server/network.h"
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

using Joining = ProgramTest;

TEST_F(Joining, BehindAProxyOnePlayersWrongGuessesHoldBackNoOtherAddress) {
    enrol("alice");
    stop();
    Program program(options.world_folder);
    const std::uint16_t port = program.port();

    for (int guess = 0; guess < 2; ++guess)
        EXPECT_THAT(join_through_proxy(port, "198.51.100.1", "alice", "guess"), StartsWith("Wrong password"));
    const Seconds before = real_time();
    EXPECT_EQ(join_through_proxy(port, "198.51.100.2", "alice", "secret"), "welcome");
    EXPECT_LT(real_time() - before, 1);
    program.await_output("alice connects from ");
    EXPECT_THAT(program.output(), AllOf(HasSubstr("alice from 198.51.100.1 ends: Wrong password"),
                                        HasSubstr("alice connects from 198.51.100.2")));
}

TEST_F(Joining, PlayersHearWhoComesAndGoes) {
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    RemotePage ann(port, "ann");
    {
        RemotePage bob(port, "bob");
        ann.await_chat("bob joins the game.");
        ann.await([&] { return ann.transcript.find(R"("player":"bob")") != std::string::npos; });
    }
    ann.await_chat("bob leaves the game.");
    // Hung up, or reset where the page still had unread blocks when it went.
    program.await_output("The connection of bob from 127.0.0.1 ends: ");
    EXPECT_THAT(ann.transcript, Not(HasSubstr("ann joins")));
}

TEST_F(Joining, OneWhoComesAndGoesOnEndDoesNotFillTheOthersChat) {
    for (const char* name : {"ann", "bob", "flo"}) enrol(name);
    stop();
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    RemotePage ann(port, "ann");
    for (int round = 0; round < 20; ++round) RemotePage flo(port, "flo");
    { RemotePage bob(port, "bob"); }
    const Seconds left = real_time();
    ann.await_chat("bob leaves the game.");
    EXPECT_LT(real_time() - left, 2);
    const auto lines = [&](std::string_view text) {
        std::size_t count = 0;
        for (auto at = ann.transcript.find(text); at != std::string::npos;
             at = ann.transcript.find(text, at + 1))
            ++count;
        return count;
    };
    EXPECT_LE(lines("flo joins the game.") + lines("flo leaves the game."), 4);
    EXPECT_EQ(lines("bob joins the game."), 1);
}

}  // namespace
}  // namespace ostwyn
