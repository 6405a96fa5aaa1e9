#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "server/networks.h"
#include "server/peer.h"
#include "server/tally.h"

namespace ostwyn {

/// What a connection does, from what gives way first to what never does.
enum class Doing {
    /// Answered, and waiting for the other end to hang up.
    closing,
    /// Nothing of a request has come yet.
    silent,
    /// Part of a request has come.
    unfinished,
    /// A page kept open that has long waited for its next request.
    idle,
    /// A page that loads: its request is being answered, or its next one is arriving or was a moment ago.
    loading,
    /// A socket whose player has not joined yet.
    joining,
    /// A player's, which is never taken for anybody else's.
    joined,
};

/// The server's places for connections, and the bytes that it holds for those who have not joined, shared by
/// need: while there is room, anybody may take one; when there is none, the networks that hold the most give
/// way, the widest first, down to one connection of the address that holds the most, the one that does
/// least and then the oldest. A newcomer is turned away only where its own address would be the one to give
/// way. Any thread may call it; a connection that gives way is closed on the caller's thread, after the
/// places are unlocked.
class Places {
public:
    using Id = std::uint64_t;
    using Close = std::function<void()>;

    /// `most_bytes` is what may be held for visitors' unfinished messages, all together.
    Places(std::size_t most, std::size_t most_bytes, Tally* visitors = nullptr)
        : most_(most), most_bytes_(most_bytes), visitors_(visitors) {}

    /// Nothing when it is turned away; otherwise another may have been closed for it. `close` closes it, when
    /// it in turn gives way.
    std::optional<Id> enter(std::string_view address, Doing doing, Seconds since, Close close);
    /// One that was turned away, to be told so: where the server is full, it takes the place of its own
    /// address's oldest that has been answered and waits for its end, if there is one, else none.
    std::optional<Id> enter_for_answer(std::string_view address, Seconds since, Close close);
    /// Its request says that it comes for that address.
    void move(Id id, std::string_view address);
    void set(Id id, Doing doing);
    /// How it is closed from now on.
    void on_giving_way(Id id, Close close);
    /// So many bytes are held for it now. False when it is the one that gives way for them, and is to close;
    /// others may have been closed instead.
    bool hold(Id id, std::size_t bytes, Seconds now);
    void leave(Id id);

    std::size_t held() const;
    std::size_t bytes_held() const;
    /// What an address, or a network named as `networks_of` names it, holds, joined players aside.
    std::size_t held_by(std::string_view network) const;

private:
    struct Node {
        std::map<std::string, Node, std::less<>> children;
        /// Those that may give way, and their bytes.
        std::size_t places = 0, bytes = 0;
        /// At the address: who gives way first.
        std::set<std::tuple<Doing, Seconds, Id>> order;
    };
    struct Connection {
        std::string address;
        Networks networks;
        Doing doing;
        Seconds since;
        Close close;
        std::size_t bytes = 0;
    };
    enum class Weight { places, bytes };

    /// The path of nodes to the address, the root first.
    std::vector<Node*> path_to(const Networks& networks);
    void count(Id id, const Connection& connection, int sign);
    /// Who gives way, the newcomer aside, for a newcomer at `own` or for nobody; nothing where it is the
    /// newcomer's own address that would, or none may.
    std::optional<Id> who_gives_way(const Networks* own, Weight weight);
    Id add(std::string_view address, Doing doing, Seconds since, Close close);
    /// Forgets it, and gives how it is closed.
    Close take(Id id);
    void note(std::string_view address, std::string_view kind, Seconds now, Tally::Line line);

    const std::size_t most_, most_bytes_;
    Tally* const visitors_;
    mutable std::mutex mutex_;
    Node root_;
    std::map<Id, Connection> connections_;
    std::size_t bytes_ = 0;
    Id next_id_ = 1;
};

}  // namespace ostwyn
