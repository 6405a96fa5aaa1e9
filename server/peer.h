#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ostwyn {

/// Real time, from any fixed moment. Players move by it even when the server's steps fall behind.
using Seconds = double;

/// The far end of one connection, as the game's thread sees it. No call waits.
class Peer {
public:
    struct Received {
        std::string text;
        Seconds at = 0;
    };
    enum class Frame { text, binary };

    virtual ~Peer() = default;

    /// The client's: behind a proxy that the server trusts, the one that the proxy says it serves.
    virtual std::string address() const = 0;
    /// Whether it is this machine's own, with no proxy passing it on for somebody else.
    virtual bool is_local() const = 0;
    virtual bool is_open() const = 0;
    /// Once it is not open, why: the page's close, a time-out or a fault of the network, in a sentence for
    /// the log. Nothing while it is open, or when the server closed it.
    virtual std::string end_cause() const { return {}; }
    /// What has arrived since the last call.
    virtual std::vector<Received> receive() = 0;
    virtual void send(Frame kind, std::string bytes) = 0;
    /// The bytes that were sent but have not left yet.
    virtual std::size_t backlog() const = 0;
    /// What was sent still leaves, if it can do so soon.
    virtual void close() = 0;
    /// Its player has joined, so that it no longer counts against its address's connections that wait.
    virtual void joined() {}
};

}  // namespace ostwyn
