#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;

class Hosts : public ProgramTest {
protected:
    /// The status of the answer to a request for the page, or for a socket when `origin` is given.
    static unsigned status_of(std::uint16_t port, const std::string& host,
                              std::optional<std::string> origin = std::nullopt) {
        asio::io_context context;
        websocket::stream<tcp::socket, false> stream(context);
        stream.next_layer().connect({asio::ip::address_v4::loopback(), port});
        if (!origin) {
            http::request<http::empty_body> request(http::verb::get, "/", 11);
            request.set(http::field::host, host);
            http::write(stream.next_layer(), request);
            beast::flat_buffer buffer;
            http::response<http::string_body> response;
            http::read(stream.next_layer(), buffer, response);
            return response.result_int();
        }
        stream.set_option(websocket::stream_base::decorator(
            [&](websocket::request_type& request) { request.set(http::field::origin, *origin); }));
        websocket::response_type response;
        beast::error_code fault;
        stream.handshake(response, host, "/socket", fault);
        return response.result_int();
    }
};

TEST_F(Hosts, APageOrSocketUnderAnotherNameIsRefused) {
    write_world_file("ostwyn.toml", "only_peaceful_mobs = true\nhost_names = \"play.example.org\"\n");
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    const std::string at_port = concat(':', port);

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
