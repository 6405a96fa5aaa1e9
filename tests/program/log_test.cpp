#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/websocket.hpp>

#include "server/tally.h"
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;

/// Opens a socket to the game as a proxy on this machine would for `forwarded`, and hangs up at once.
void knock_and_hang_up(asio::io_context& context, std::uint16_t port, const std::string& forwarded) {
    websocket::stream<asio::ip::tcp::socket, false> stream(context);
    boost::system::error_code fault;
    stream.next_layer().connect({asio::ip::address_v4::loopback(), port}, fault);
    stream.set_option(websocket::stream_base::decorator(
        [&](websocket::request_type& request) { request.set("X-Forwarded-For", forwarded); }));
    if (!fault) stream.handshake("127.0.0.1", "/socket", fault);
}

std::size_t lines_in(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count(text, '\n'));
}

using Log = ProgramTest;

TEST_F(Log, HoweverManyNetworksHangUpTheLogGrowsByABudgetAMinute) {
    struct Case {
        std::string_view flood;
        std::function<std::string(int)> address;
    };
    const Case cases[] = {
        {"a thousand /32s", [](int n) { return concat("2001:", n + 1, "::1"); }},
        {"a thousand /48s of one /32", [](int n) { return concat("2001:db8:", n, "::1"); }},
        {"a thousand /16s", [](int n) { return concat(n / 250 + 11, '.', n % 250, ".0.1"); }},
    };
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    RemotePage ann(port, "ann");
    program.await_output("ann connects from");
    const std::size_t before = program.output().size();
    asio::io_context context;
    for (const Case& row : cases)
        for (int n = 0; n < 1000; ++n) knock_and_hang_up(context, port, row.address(n));
    // The server has seen them all go once a player who came after them has a step behind him.
    RemotePage bob(port, "bob");
    bob.await("time");
    bob.await("time");
    // And whatever it wrote of them comes before what it writes next.
    RemotePage cy(port, "cy");
    program.await_output("cy connects from");
    const std::string_view added = std::string_view(program.output()).substr(before);
    EXPECT_GE(lines_in(added), 3u);
    // All within a minute, so within one budget, and besides only that bob and cy join and connect.
    EXPECT_LE(lines_in(added), Tally::budget + 4) << added;
}

}  // namespace
}  // namespace ostwyn
