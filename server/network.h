#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "server/networks.h"
#include "server/peer.h"
#include "server/site.h"
#include "server/tally.h"

namespace ostwyn {

/// The clock by which the network stamps what arrives.
Seconds real_time();

/// Whose connection it is.
struct Client {
    std::string address;
    /// This machine's own, with no proxy passing it on for somebody else.
    bool is_local = false;
    /// What a trusted proxy added last where that is no address: the client is then the proxy.
    std::optional<std::string> unreadable;
};

/// The client of a connection from the peer's address, whose request had these X-Forwarded-For headers. A
/// proxy at a loopback address or at one of the trusted addresses serves the client whose address it added
/// last, which may carry a port, and an IPv6 one brackets; what anyone else says there is not read, even a
/// proxy on this machine that comes through one of its network addresses. Where a proxy's header gives no
/// address, the proxy's own stands, and counts as any other client's.
Client client_of(std::string_view peer, const std::vector<std::string_view>& forwarded_for,
                 const std::vector<std::string>& trusted_proxies);
/// How long a page may be silent.
struct Patience {
    /// A page that has said nothing for so long is pinged.
    std::chrono::steady_clock::duration ping_interval = std::chrono::seconds(15);
    /// One that has said nothing for so long, not even the answer to a ping, is given up, unless its machine
    /// has acknowledged what it was sent within the other time. A machine whose window is full is asked only
    /// every two minutes at most. After the longest silence it is given up whatever its machine does.
    std::chrono::steady_clock::duration silence_timeout = std::chrono::seconds(60),
                                        unacknowledged_timeout = std::chrono::seconds(150),
                                        longest_silence = std::chrono::minutes(5);
};

/// Whom the server answers, and whom it believes.
struct NetworkOptions {
    /// Requests are answered only when their Host is an IP address, localhost, or one of these.
    std::vector<std::string> host_names;
    /// A peer at a loopback address or at one of these may say whose connection it passes on.
    std::vector<std::string> trusted_proxies;
    Patience patience;
    /// Where the network tells of the visitors that it turned away, a log that the server shares; nowhere
    /// when null.
    Tally* visitors = nullptr;
};

/// One port that serves the site and takes WebSockets, on a thread of its own. It holds only so many
/// connections that the descriptors which the process may open leave a reserve for the world, and shares
/// them by need: a new one that finds none free has one of the network that holds the most closed for it,
/// never a player's, and is told that the server is busy only where its own address is that network.
class Network {
public:
    /// Port 0 takes a free one. Throws when it cannot listen there, or when a trusted proxy is no address.
    Network(const Site& site, const std::string& address, std::uint16_t port, NetworkOptions options = {});
    /// Waits a moment for the peers that were closed to get their last messages.
    ~Network();

    /// Where a browser on this machine finds the page.
    std::string url() const;
    /// Those that have connected since the last call. They must not outlive the network.
    std::vector<std::shared_ptr<Peer>> take_new_peers();

private:
    class Listener;
    std::unique_ptr<Listener> listener_;
};

}  // namespace ostwyn
