#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ostwyn::load {

/// One WebSocket. It hangs up when it is destroyed.
class Link {
public:
    using Listener = std::function<void(bool is_binary, std::string_view frame)>;

    virtual ~Link() = default;
    virtual void send(std::string text) = 0;
};

/// Opens links to one port of 127.0.0.1, and to nowhere else. They must not outlive it.
class Loopback {
public:
    explicit Loopback(std::uint16_t port);
    ~Loopback();

    /// Throws when the server does not take the connection.
    std::unique_ptr<Link> connect(Link::Listener listener);
    /// Hands all that has arrived to the listeners.
    void poll();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace ostwyn::load
