#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/websocket.hpp>
#include <thread>

#include "server/network.h"
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using namespace std::chrono_literals;
using Stream = websocket::stream<asio::ip::tcp::socket, false>;

/// A socket to the game through a proxy on this machine that forwards `forwarded`, or nothing when the
/// server closes it before it is taken.
std::unique_ptr<Stream> open_socket(asio::io_context& context, std::uint16_t port,
                                    std::string_view forwarded) {
    auto stream = std::make_unique<Stream>(context);
    boost::system::error_code fault;
    stream->next_layer().connect({asio::ip::address_v4::loopback(), port}, fault);
    stream->set_option(websocket::stream_base::decorator(
        [&](websocket::request_type& request) { request.set("X-Forwarded-For", forwarded); }));
    if (!fault) stream->handshake("127.0.0.1", "/socket", fault);
    return fault ? nullptr : std::move(stream);
}

/// Whether the server still holds it.
bool is_held(Stream& stream) {
    char bytes[4096];
    for (;;) {
        const auto count = ::recv(stream.next_layer().native_handle(), bytes, sizeof bytes, MSG_DONTWAIT);
        if (count > 0) continue;
        return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

using Visitors = ProgramTest;

TEST_F(Visitors, AJoinACrashTheReturnAndALeaveAreEachToldWithinSeconds) {
    for (const char* name : {"ann", "cr"}) enrol(name);
    stop();
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    RemotePage ann(port, "ann");
    const auto told_soon = [&](std::string_view line) {
        const Seconds since = real_time();
        ann.await_chat(line);
        EXPECT_LT(real_time() - since, 2) << line;
    };

    auto cr = std::make_unique<RemotePage>(port, "cr");
    told_soon("cr joins the game.");
    // Its page goes without a word, as when the browser crashes.
    cr.reset();
    told_soon("cr leaves the game.");
    cr = std::make_unique<RemotePage>(port, "cr");
    told_soon("cr joins the game.");
    std::this_thread::sleep_for(1s);
    cr.reset();
    told_soon("cr leaves the game.");
}

TEST_F(Visitors, SocketsThatHangUpBeforeTheyJoinAddAFewLinesToTheLog) {
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    asio::io_context context;
    for (int count = 0; count < 2000; ++count) open_socket(context, port, "198.51.100.9");
    RemotePage ann(port, "ann");
    program.await_output("ann connects from");
    // The server has seen them all go once a player who came after them has a step behind him.
    ann.await("time");
    ann.await("time");
    EXPECT_GE(count_of(program.output(), "from 198.51.100.9 ends"), 1);
    EXPECT_LE(count_of(program.output(), "198.51.100."), 3);
}

TEST_F(Visitors, AThousandGuessesFromOneProviderKeepAPlayerFromElsewhereWaitingForSecondsAtMost) {
    enrol("alice");
    stop();
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    asio::io_context context;
    std::vector<std::unique_ptr<Stream>> guesses;
    // Each from a /48 of its own, of one /32.
    for (int count = 0; count < 1000; ++count) {
        auto& guess = guesses.emplace_back(open_socket(context, port, concat("2001:db8:", count, "::1")));
        ASSERT_TRUE(guess);
        guess->write(asio::buffer(messages::make("join", {{"name", "alice"}, {"password", "guess"}})));
    }
    const Seconds before = real_time();
    EXPECT_EQ(join_through_proxy(port, "198.51.100.2", "alice", "secret"), "welcome");
    EXPECT_LT(real_time() - before, 5);
}

TEST_F(Visitors, TheNetworksOfOneBlockMakeAHundredNewAccountsAnHourAtMost) {
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    // Each from a /64 of its own, of one /48, a few at once.
    std::vector<std::string> verdicts(150);
    {
        constexpr std::size_t at_once = 8;
        std::vector<std::jthread> makers;
        for (std::size_t first = 0; first < at_once; ++first)
            makers.emplace_back([&, first] {
                for (std::size_t count = first; count < verdicts.size(); count += at_once)
                    verdicts[count] = join_through_proxy(port, concat("2001:db8:1:", count, "::1"),
                                                         concat("new", count), "secret");
            });
    }
    EXPECT_EQ(std::ranges::count(verdicts, "welcome"), 100);
    EXPECT_EQ(std::ranges::count_if(verdicts,
                                    [](const std::string& verdict) {
                                        return verdict.starts_with(
                                            "Too many new accounts came from your network in the last hour.");
                                    }),
              50);
    program.await_output("as many as the setting new_accounts_per_hour_per_block lets it");
}

TEST_F(Visitors, ForwardedAddressesThatCannotBeReadAreHeldAsTheProxysOwnAndLoggedOnce) {
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    const char* const garbled[] = {"unknown", "", "garbage", "198.51.100.1:http", "[2001:db8::1", "::g"};
    asio::io_context context;
    std::vector<std::unique_ptr<Stream>> sockets;
    for (std::size_t count = 0; count < 40; ++count)
        if (auto socket = open_socket(context, port, garbled[count % std::size(garbled)]))
            sockets.push_back(std::move(socket));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(std::ranges::count_if(sockets, [](const auto& socket) { return is_held(*socket); }), 40);
    // The proxy's first line of the minute tells of them; the rest wait for its end.
    program.await_output("which is no address");
    EXPECT_EQ(count_of(program.output(), "which is no address"), 1);
    // A forwarded address with a port or in brackets is that address.
    EXPECT_EQ(join_through_proxy(port, "[2001:db8::5]:443", "bob", "secret"), "welcome");
    program.await_output("bob connects from 2001:db8::5");
}

TEST_F(Visitors, WhatAMinuteHeldBackIsCountedWhenTheMinuteEnds) {
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    asio::io_context context;
    for (int count = 0; count < 100; ++count) open_socket(context, port, "198.51.100.9");
    std::vector<std::unique_ptr<Stream>> held;
    for (int count = 0; count < 20; ++count)
        if (auto socket = open_socket(context, port, "unknown")) held.push_back(std::move(socket));
    std::this_thread::sleep_for(61s);
    // Nobody has come since, and the counts are there.
    RemotePage ann(port, "ann");
    program.await_output("ann connects from");
    EXPECT_EQ(count_of(program.output(),
                       "In the last minute, from 198.51.0.0/16: 99 lines of that kind, the last of them: "
                       "The connection of a visitor from 198.51.100.9 ends"),
              1);
    EXPECT_EQ(count_of(program.output(), "19 lines of that kind, the last of them: The proxy at 127.0.0.1"),
              1);
}

}  // namespace
}  // namespace ostwyn
