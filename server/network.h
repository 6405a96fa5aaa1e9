#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/peer.h"
#include "server/site.h"

namespace ostwyn {

/// The clock by which the network stamps what arrives.
Seconds real_time();

/// One port that serves the site and takes WebSockets, on a thread of its own.
class Network {
public:
    /// Port 0 takes a free one. Throws when it cannot listen there. Requests are answered only when their
    /// Host is an IP address, localhost, or one of `host_names`.
    Network(const Site& site, const std::string& address, std::uint16_t port,
            std::vector<std::string> host_names = {});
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
