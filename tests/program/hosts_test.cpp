/*
 * Asks a running server for the page and for a socket under several host names, and checks that
 * the names it knows are answered and a foreign one gets 403.
 */
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

using Hosts = ProgramTest;

TEST_F(Hosts, APageOrSocketUnderAnotherNameIsRefused) {
    write_world_file("ostwyn.toml", "only_peaceful_mobs = true\nhost_names = \"play.example.org\"\n");
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    const std::string at_port = concat(':', port);

    // Names match whatever their case, and a dot at the end does not matter. With an origin the
    // request is for a socket, hence 101 instead of 200.
    for (const std::string host : {"127.0.0.1", "localhost", "play.example.org", "Play.Example.Org."}) {
        EXPECT_EQ(status_of(port, host + at_port), 200) << host;
        EXPECT_EQ(status_of(port, host + at_port, concat("http://", host, at_port)), 101) << host;
    }
    const std::string evil = concat("evil.example", at_port);
    EXPECT_EQ(status_of(port, evil), 403);
    EXPECT_EQ(status_of(port, evil, concat("http://", evil)), 403);
    EXPECT_EQ(status_of(port, evil, ""), 403);
    // The origin is still held to the host.
    EXPECT_EQ(status_of(port, concat("127.0.0.1", at_port), concat("http://", evil)), 403);
}

}  // namespace
}  // namespace ostwyn
