#include <sys/socket.h>

#include <boost/asio/buffers_iterator.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <thread>

#include "server/network.h"
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

/// So that a server which fails here fails the test, and does not hold it up.
void give_up_waiting_after(tcp::socket& socket) {
    const timeval patience{.tv_sec = 5};
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
}

/// A connection that says what it is told to and never reads unless asked, as one who wants to use up the
/// server's connections would make.
class Visitor {
public:
    Visitor(asio::io_context& context, std::uint16_t port) : socket_(context) {
        socket_.connect({asio::ip::address_v4::loopback(), port}, fault_);
        if (!fault_) give_up_waiting_after(socket_);
    }

    /// Through a proxy on this machine, for the client at that address.
    void ask(std::string_view port, std::string_view target, std::string_view client, bool is_socket) {
        say(concat("GET ", target, " HTTP/1.1\r\nHost: 127.0.0.1:", port, "\r\nX-Forwarded-For: ", client,
                   "\r\n",
                   is_socket ? "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                             : "",
                   "\r\n"));
    }
    /// Once the server has taken the socket, a message in a frame that is masked with zeros.
    void join(std::string_view name, std::string_view password) {
        asio::streambuf answer;
        asio::read_until(socket_, answer, "\r\n\r\n", fault_);
        const std::string text = messages::make("join", {{"name", name}, {"password", password}});
        std::string frame{'\x81', static_cast<char>(0x80 | text.size()), 0, 0, 0, 0};
        say(frame + text);
    }
    /// Whether the server still holds it, reading what waits.
    bool is_held() {
        if (fault_) return false;
        char bytes[4096];
        for (;;) {
            const auto count = ::recv(socket_.native_handle(), bytes, sizeof bytes, MSG_DONTWAIT);
            if (count > 0) continue;
            return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }

private:
    void say(const std::string& text) {
        if (!fault_) asio::write(socket_, asio::buffer(text), fault_);
    }

    tcp::socket socket_;
    boost::system::error_code fault_;
};

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// The status of the answer to a request for the page, or for a socket, through a proxy on this machine for
/// that client.
unsigned page_status(std::uint16_t port, std::string_view client, bool is_socket = false) {
    asio::io_context context;
    tcp::socket socket(context);
    socket.connect({asio::ip::address_v4::loopback(), port});
    give_up_waiting_after(socket);
    asio::write(socket, asio::buffer(concat(is_socket ? "GET /socket" : "GET /",
                                            " HTTP/1.1\r\nHost: 127.0.0.1:", port,
                                            "\r\nConnection: ", is_socket ? "Upgrade" : "close",
                                            "\r\nX-Forwarded-For: ", client, "\r\n",
                                            is_socket ? "Upgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
                                                        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                                      : "",
                                            "\r\n")));
    asio::streambuf answer;
    boost::system::error_code fault;
    asio::read_until(socket, answer, "\r\n", fault);
    std::string line(asio::buffers_begin(answer.data()), asio::buffers_end(answer.data()));
    return fault ? 0 : static_cast<unsigned>(std::stoi(line.substr(line.find(' ') + 1)));
}

using Doors = ProgramTest;

TEST_F(Doors, OneHouseholdThatFillsTheServerKeepsNobodyElseOut) {
    enrol("alice");
    stop();
    Program program(options.world_folder, 200);
    const std::uint16_t port = program.port();
    const std::string at_port = std::to_string(port);

    // From one household's /64: pages that are kept open, sockets that never ask to join, wrong passwords.
    asio::io_context context;
    std::vector<std::unique_ptr<Visitor>> flood;
    for (int count = 0; count < 300; ++count) {
        const std::string client = concat("2001:db8:1:2:", count % 7, "::", count % 5 + 1);
        Visitor& visitor = *flood.emplace_back(std::make_unique<Visitor>(context, port));
        visitor.ask(at_port, count % 3 == 0 ? "/" : "/socket", client, count % 3 != 0);
        if (count % 3 == 2) visitor.join("alice", "guess");
    }
    const Seconds before = real_time();
    EXPECT_EQ(page_status(port, "198.51.100.2"), 200);
    EXPECT_EQ(join_through_proxy(port, "198.51.100.2", "alice", "secret"), "welcome");
    EXPECT_LT(real_time() - before, 5);

    std::this_thread::sleep_for(500ms);
    EXPECT_LT(std::ranges::count_if(flood, [](const auto& visitor) { return visitor->is_held(); }), 200 - 64);
    program.await_output("alice connects from 198.51.100.2");
    EXPECT_EQ(count_of(program.output(), "2001:db8:1:2::/64 holds the most, so"), 1);
}

TEST_F(Doors, ConnectionsThatWouldUseTheWorldsDescriptorsAreNotTaken) {
    enrol("alice");
    stop();
    constexpr rlim_t open_files = 200;
    Program program(options.world_folder, open_files);
    const std::uint16_t port = program.port();
    RemotePage alice(port, "alice");

    // Through a proxy on this machine come all of its players, so only the descriptors bound it.
    asio::io_context context;
    std::vector<std::unique_ptr<Visitor>> flood;
    for (rlim_t count = 0; count < open_files; ++count)
        flood.push_back(std::make_unique<Visitor>(context, port));
    std::this_thread::sleep_for(500ms);
    const auto held = std::ranges::count_if(flood, [](const auto& visitor) { return visitor->is_held(); });
    EXPECT_GT(held, 50);
    ASSERT_LT(held, open_files - 64);
    program.await_output("The server holds as many connections as it may");
    EXPECT_EQ(count_of(program.output(), "The server holds as many connections as it may"), 1);

    // The player in play plays on, and the world is saved.
    alice.await("time");
    flood.clear();
    EXPECT_EQ(page_status(port, "198.51.100.2"), 200);
    EXPECT_EQ(program.end(SIGTERM), 0);
    EXPECT_THAT(program.output(), HasSubstr("The world is saved."));
}

}  // namespace
}  // namespace ostwyn
