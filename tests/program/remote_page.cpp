#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "server/network.h"
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using Stream = websocket::stream<tcp::socket, false>;

/// The server stamps what arrives by its own clock.
constexpr Seconds no_time = 0;
constexpr Seconds patience = 300;

void check(beast::error_code fault) {
    if (fault) throw Disconnected(fault.message());
}

}  // namespace

struct RemotePage::Socket {
    asio::io_context context;
    Stream stream{context};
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

struct BareSocket::Socket {
    asio::io_context context;
    Stream stream{context};
    beast::flat_buffer frame;
};

BareSocket::BareSocket(std::uint16_t port) : socket_(std::make_unique<Socket>()) {
    socket_->stream.next_layer().connect({asio::ip::address_v4::loopback(), port});
    socket_->stream.handshake("127.0.0.1", "/socket");
}

BareSocket::~BareSocket() = default;

void BareSocket::close(std::uint16_t code, std::string_view reason) {
    socket_->stream.close(websocket::close_reason(static_cast<websocket::close_code>(code), reason));
}

void BareSocket::close_at_once(std::uint16_t code) {
    // A closing frame from a client is masked, here with a mask of zeros.
    const std::array<std::uint8_t, 8> frame{
        0x88, 0x82, 0, 0, 0, 0, static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xff)};
    asio::write(socket_->stream.next_layer(), asio::buffer(frame));
    hang_up(true);
}

void BareSocket::hang_up(bool reset) {
    tcp::socket& socket = socket_->stream.next_layer();
    if (reset) socket.set_option(asio::socket_base::linger(true, 0));
    socket.close();
}

void BareSocket::read_for(Seconds seconds) {
    const std::function<void(beast::error_code, std::size_t)> take = [&](beast::error_code fault,
                                                                         std::size_t) {
        socket_->frame.clear();
        if (!fault) socket_->stream.async_read(socket_->frame, take);
    };
    socket_->stream.async_read(socket_->frame, take);
    socket_->context.run_for(std::chrono::milliseconds(std::lround(seconds * 1000)));
}

namespace {

/// Asks to join, and gives the reason of the goodbye, or "welcome".
std::string verdict_on(Stream& socket, std::string_view name, std::string_view password) {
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

}  // namespace

std::string join_through_proxy(std::uint16_t port, std::string_view client, std::string_view name,
                               std::string_view password) {
    asio::io_context context;
    Stream socket(context);
    socket.next_layer().connect({asio::ip::address_v4::loopback(), port});
    socket.set_option(websocket::stream_base::decorator([&](websocket::request_type& request) {
        request.set("X-Forwarded-For", concat("203.0.113.66, ", client));
    }));
    socket.handshake("127.0.0.1", "/socket");
    return verdict_on(socket, name, password);
}

std::string join_from(std::string_view address, std::uint16_t port, std::string_view name,
                      std::string_view password) {
    asio::io_context context;
    Stream socket(context);
    const auto own = asio::ip::make_address(address);
    socket.next_layer().open(own.is_v4() ? tcp::v4() : tcp::v6());
    socket.next_layer().bind({own, 0});
    socket.next_layer().connect({own, port});
    socket.handshake(own.is_v4() ? std::string(address) : concat('[', address, ']'), "/socket");
    return verdict_on(socket, name, password);
}

unsigned status_of(std::uint16_t port, const std::string& host, std::optional<std::string> origin) {
    asio::io_context context;
    Stream stream(context);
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

}  // namespace ostwyn
