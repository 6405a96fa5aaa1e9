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
    program.await_output("The connection of bob from 127.0.0.1 ends: The other end hung up without closing");
    EXPECT_THAT(ann.transcript, Not(HasSubstr("ann joins")));
}

}  // namespace
}  // namespace ostwyn
