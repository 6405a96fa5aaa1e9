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

/// The server stamps what arrives by its own clock.
constexpr Seconds no_time = 0;
constexpr Seconds patience = 300;

void check(beast::error_code fault) {
    if (fault) throw Disconnected(fault.message());
}

}  // namespace

struct RemotePage::Socket {
    asio::io_context context;
    beast::websocket::stream<tcp::socket, false> stream{context};
};

RemotePage::RemotePage(std::uint16_t port, std::string_view name)
    : Page(no_time), socket_(std::make_unique<Socket>()) {
    beast::error_code fault;
    const tcp::endpoint server(asio::ip::address_v4::loopback(), port);
    socket_->stream.next_layer().connect(server, fault);
    if (!fault) socket_->stream.handshake("127.0.0.1", "/socket", fault);
    check(fault);
    say("join", {{"name", name}, {"password", "secret"}});
    await("place");
}

RemotePage::~RemotePage() = default;

void RemotePage::await(const std::function<bool()>& condition) {
    beast::error_code fault;
    for (const Received& said : receive()) {
        socket_->stream.write(asio::buffer(said.text), fault);
        check(fault);
    }
    // The server tells the time every second, so no read waits for long.
    for (const Seconds deadline = real_time() + patience; !condition();) {
        if (real_time() > deadline) throw std::runtime_error("a page has waited in vain");
        beast::flat_buffer frame;
        socket_->stream.read(frame, fault);
        check(fault);
        send(socket_->stream.got_binary() ? Frame::binary : Frame::text,
             beast::buffers_to_string(frame.data()));
    }
}

Value RemotePage::await(std::string_view type) {
    Value::List taken;
    await([&] { return !(taken = take(type)).empty(); });
    return taken.front();
}

void RemotePage::await_chat(std::string_view text) {
    await([&] { return serialize(take("chat")).find(text) != std::string::npos; });
}

void RemotePage::await_cell(Pos cell) {
    await([&] { return blocks.contains(block_of(cell)); });
}

void RemotePage::click(std::string_view button, Pos cell) {
    await_cell(cell);
    say(button, {{"pointed", Value::Table{{"under", cell}, {"above", cell.above()}}}});
}

Value RemotePage::open(Pos cell) {
    click("right", cell);
    return await("screen")["serial"];
}

}  // namespace ostwyn
