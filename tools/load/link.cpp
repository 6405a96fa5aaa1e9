/*
 * Connects bots to the server by WebSocket, all on the thread that calls poll(). connect() blocks
 * until the handshake is done and then starts a read, whose handler passes the frame to the
 * listener and starts the next. Handlers run only inside poll(), so listeners need no locks.
 */
#include "tools/load/link.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace ostwyn::load {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;

/// Apart from its link, because a read that is under way outlasts that.
struct Socket : std::enable_shared_from_this<Socket> {
    Socket(asio::io_context& context, Link::Listener on_frame)
        : stream(context), listener(std::move(on_frame)) {}

    // The handler holds a reference to the socket, which keeps the buffer alive while a read is
    // pending. The frame points into that buffer and is valid only during the listener's call.
    void read() {
        stream.async_read(buffer, [self = shared_from_this()](beast::error_code fault, std::size_t size) {
            if (fault || !self->listener) return;
            self->listener(self->stream.got_binary(),
                           {static_cast<const char*>(self->buffer.data().data()), size});
            self->buffer.clear();
            self->read();
        });
    }

    // `false` builds the stream without support for compressed messages.
    beast::websocket::stream<tcp::socket, false> stream;
    beast::flat_buffer buffer;
    Link::Listener listener;
};

class SocketLink : public Link {
public:
    explicit SocketLink(std::shared_ptr<Socket> socket) : socket_(std::move(socket)) {}

    // Closes the connection without a WebSocket farewell, so there is no wait for the server. The
    // pending read fails at a later poll(), which releases the socket.
    ~SocketLink() override {
        socket_->listener = nullptr;
        socket_->stream.next_layer().close(ignored_);
    }

    void send(std::string text) override { socket_->stream.write(asio::buffer(text), ignored_); }

private:
    std::shared_ptr<Socket> socket_;
    /// A broken link shows in the server's count of players.
    beast::error_code ignored_;
};

}  // namespace

struct Loopback::Context {
    explicit Context(std::uint16_t port) : server(asio::ip::address_v4::loopback(), port) {}

    tcp::endpoint server;
    asio::io_context io{1};
};

Loopback::Loopback(std::uint16_t port) : context_(std::make_unique<Context>(port)) {}

Loopback::~Loopback() = default;

std::unique_ptr<Link> Loopback::connect(Link::Listener listener) {
    const auto socket = std::make_shared<Socket>(context_->io, std::move(listener));
    socket->stream.next_layer().connect(context_->server);
    socket->stream.next_layer().set_option(tcp::no_delay(true));
    socket->stream.handshake("127.0.0.1", "/socket");
    socket->read();
    return std::make_unique<SocketLink>(socket);
}

void Loopback::poll() {
    // A context that has run out of work stays stopped, and poll() would then do nothing without
    // this.
    context_->io.restart();
    context_->io.poll();
}

}  // namespace ostwyn::load
