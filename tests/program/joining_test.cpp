#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "server/network.h"
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;

using Joining = ProgramTest;

/// Joins as a proxy on this machine would for the client at that address. Gives the reason of the goodbye, or
/// "welcome".
std::string join_through_proxy(std::uint16_t port, std::string_view client, std::string_view name,
                               std::string_view password) {
    asio::io_context context;
    beast::websocket::stream<tcp::socket, false> socket(context);
    socket.next_layer().connect({asio::ip::address_v4::loopback(), port});
    socket.set_option(beast::websocket::stream_base::decorator([&](beast::websocket::request_type& request) {
        request.set("X-Forwarded-For", concat("203.0.113.66, ", client));
    }));
    socket.handshake("127.0.0.1", "/socket");
    socket.write(asio::buffer(messages::make("join", {{"name", name}, {"password", password}})));
    for (;;) {
        beast::flat_buffer frame;
        socket.read(frame);
        if (socket.got_binary()) continue;
        const Value messages = deserialize(beast::buffers_to_string(frame.data())).value();
        for (const Value& message : messages.list()) {
            const auto type = message["type"].text();
            if (type == "welcome") return "welcome";
            if (type == "goodbye") return message["reason"].text().value();
        }
    }
}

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

}  // namespace
}  // namespace ostwyn
