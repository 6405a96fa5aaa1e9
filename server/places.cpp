/*
 * Keeps a tree of networks, from the widest down to single addresses, in which each node sums the
 * places and bytes of the connections beneath it that have not joined. When a limit is reached,
 * `who_gives_way` walks down the tree to pick a connection and `take` removes it. The public
 * methods lock `mutex_`, which is not recursive, and the private ones rely on that lock. A counted
 * connection is changed only between a `count` with -1 and one with 1, or the sums would drift
 * from `connections_`.
 */
#include "server/places.h"

#include <utility>

namespace ostwyn {
namespace {

/// How a line about refusals within a minute ends: "a new one was answered that the server is busy. ...".
std::string refusals(std::size_t count, std::string_view one, std::string_view many, std::string_view done) {
    return concat(count == 1 ? std::string(one) : concat(count, " ", many), count == 1 ? " was " : " were ",
                  done, ". This is logged once a minute at most.");
}

}  // namespace

std::optional<Places::Id> Places::enter(std::string_view address, Doing doing, Seconds since, Close close) {
    Close closing;
    std::optional<Id> id;
    {
        const std::scoped_lock lock(mutex_);
        const Networks networks = networks_of(address);
        // Joined players fill places too, though they are never picked to give way.
        if (connections_.size() >= most_) {
            const auto victim = who_gives_way(&networks, Weight::places);
            if (!victim) {
                note(address, "connections answered busy", since,
                     [most = most_, address = std::string(address)](std::size_t count) {
                         return concat("The server holds as many connections as it may, ", most, ", and ",
                                       address, " holds the most of those that may make way, so ",
                                       refusals(count, "a new one of it", "new ones of it",
                                                "answered that the server is busy"));
                     });
                return std::nullopt;
            }
            const Connection& goes = connections_.at(*victim);
            // Copied, since `take` below destroys the connection that `goes` refers to.
            const std::string gone = goes.networks.back();
            note(goes.address, "connections closed for others", since, [gone](std::size_t count) {
                return concat("The server holds as many connections as it may, and ", gone,
                              " holds the most, so ",
                              refusals(count, "one of its", "of its", "closed for a newcomer elsewhere"));
            });
            closing = take(*victim);
        }
        id = add(address, doing, since, std::move(close));
    }
    // Called without the lock, so that a closing function may itself call `leave` without blocking
    // on `mutex_`.
    if (closing) closing();
    return id;
}

std::optional<Places::Id> Places::enter_for_answer(std::string_view address, Seconds since, Close close) {
    Close closing;
    std::optional<Id> id;
    {
        const std::scoped_lock lock(mutex_);
        const Networks networks = networks_of(address);
        if (connections_.size() >= most_) {
            const Node* node = &root_;
            // Looks the address up with `find`, as `path_to` would create the nodes that are
            // missing.
            for (const std::string& name : networks) {
                const auto child = node->children.find(name);
                if (child == node->children.end()) return std::nullopt;
                node = &child->second;
            }
            // `Doing::closing` sorts before all else, so if the first in the order is not closing,
            // none of this address's is.
            if (node->order.empty() || std::get<Doing>(*node->order.begin()) != Doing::closing)
                return std::nullopt;
            closing = take(std::get<Id>(*node->order.begin()));
        }
        id = add(address, Doing::closing, since, std::move(close));
    }
    if (closing) closing();
    return id;
}

// An unknown id is let pass, as the connection may already have given way on another thread.
void Places::on_giving_way(Id id, Close close) {
    const std::scoped_lock lock(mutex_);
    if (const auto connection = connections_.find(id); connection != connections_.end())
        connection->second.close = std::move(close);
}

void Places::move(Id id, std::string_view address) {
    const std::scoped_lock lock(mutex_);
    const auto connection = connections_.find(id);
    if (connection == connections_.end()) return;
    const Networks networks = networks_of(address);
    if (networks == connection->second.networks) return;
    // Must come before the new networks are stored, for the old ones lead `count` to the nodes to
    // subtract from.
    count(id, connection->second, -1);
    connection->second.address = address;
    connection->second.networks = networks;
    count(id, connection->second, 1);
}

void Places::set(Id id, Doing doing) {
    const std::scoped_lock lock(mutex_);
    const auto connection = connections_.find(id);
    if (connection == connections_.end() || connection->second.doing == doing) return;
    // Done with the old `doing` and bytes still in place, since `count` erases the entry and
    // subtracts the amount by them.
    count(id, connection->second, -1);
    connection->second.doing = doing;
    // A player holds nothing for visitors.
    if (doing == Doing::joined) connection->second.bytes = 0;
    count(id, connection->second, 1);
}

// `bytes` is the whole amount now held, not an addition. With a limit of 100, a connection that
// holds 60 and one of an unrelated network that grows to 50 make 110, so the first is closed and
// 50 remain. Had the second grown to 70, it would be the heaviest itself and get false.
bool Places::hold(Id id, std::size_t bytes, Seconds now) {
    std::vector<Close> closing;
    bool stays = true;
    {
        const std::scoped_lock lock(mutex_);
        const auto connection = connections_.find(id);
        if (connection == connections_.end() || connection->second.doing == Doing::joined) return true;
        count(id, connection->second, -1);
        connection->second.bytes = bytes;
        count(id, connection->second, 1);
        while (bytes_ > most_bytes_) {
            const auto victim = who_gives_way(nullptr, Weight::bytes);
            if (!victim) break;
            const Connection& goes = connections_.at(*victim);
            const std::string gone = goes.networks.back();
            note(goes.address, "connections closed for their messages", now, [gone](std::size_t count) {
                return concat("Those who have not joined hold as many bytes as they may, and ", gone,
                              " holds the most, so ",
                              refusals(count, "one of its connections", "of its connections",
                                       "closed with its message unfinished"));
            });
            if (*victim == id) {
                // Its closing function is dropped uncalled, since the false tells the caller to
                // close it.
                take(id);
                stays = false;
                break;
            }
            closing.push_back(take(*victim));
        }
    }
    for (const Close& close : closing)
        if (close) close();
    return stays;
}

// Drops the closing function uncalled, and does nothing for an id that has already been taken.
void Places::leave(Id id) {
    const std::scoped_lock lock(mutex_);
    take(id);
}

// Includes joined players, unlike `held_by`.
std::size_t Places::held() const {
    const std::scoped_lock lock(mutex_);
    return connections_.size();
}

std::size_t Places::bytes_held() const {
    const std::scoped_lock lock(mutex_);
    return bytes_;
}

std::size_t Places::held_by(std::string_view network) const {
    const std::scoped_lock lock(mutex_);
    const std::function<std::size_t(const Node&)> find = [&](const Node& node) -> std::size_t {
        for (const auto& [name, child] : node.children) {
            if (name == network) return child.places;
            // A 0 means that the branch does not have it, so the search goes on to the next.
            if (const std::size_t held = find(child); held > 0) return held;
        }
        return 0;
    };
    return find(root_);
}

// Creates missing nodes, which `count` removes again if they stay empty. The pointers stay good
// while others are added, since a `std::map` does not move its elements.
std::vector<Places::Node*> Places::path_to(const Networks& networks) {
    std::vector<Node*> path{&root_};
    for (const std::string& name : networks) path.push_back(&path.back()->children[name]);
    return path;
}

void Places::count(Id id, const Connection& connection, int sign) {
    const auto add = [sign](std::size_t& total, std::size_t amount) {
        total = sign > 0 ? total + amount : total - amount;
    };
    const auto path = path_to(connection.networks);
    // Joined players are in neither the sums nor the order, which is what keeps them from being
    // picked.
    if (connection.doing != Doing::joined) {
        add(bytes_, connection.bytes);
        for (Node* node : path) {
            add(node->places, 1);
            add(node->bytes, connection.bytes);
        }
        const auto order = std::tuple(connection.doing, connection.since, id);
        if (sign > 0)
            path.back()->order.insert(order);
        else
            path.back()->order.erase(order);
    }
    // A network that holds nothing is forgotten, from the address up.
    for (std::size_t level = path.size() - 1; level > 0; --level) {
        const Node& node = *path[level];
        // A node that stays also keeps those above it, so the walk can stop here. The root, at
        // level 0, is never erased.
        if (node.places > 0 || !node.children.empty()) break;
        path[level - 1]->children.erase(connection.networks[level - 1]);
    }
}

// While `own` is set, the newcomer's network is weighed against the heaviest other one at each
// level. Once another outweighs it, `own` is dropped and weight alone decides the rest of the way.
std::optional<Places::Id> Places::who_gives_way(const Networks* own, Weight weight) {
    const auto weight_of = [weight](const Node& node) {
        return weight == Weight::places ? node.places : node.bytes;
    };
    const Node* node = &root_;
    for (std::size_t level = 0; level < network_levels; ++level) {
        const Node* heaviest = nullptr;
        for (const auto& [name, child] : node->children)
            if ((!own || name != (*own)[level]) && (!heaviest || weight_of(child) > weight_of(*heaviest)))
                heaviest = &child;
        const std::size_t most = heaviest ? weight_of(*heaviest) : 0;
        if (own) {
            // The newcomer counts with its own network, so that of two that would hold as many, the
            // newcomer's gives way.
            const auto mine = node->children.find((*own)[level]);
            const std::size_t held = mine == node->children.end() ? 0 : weight_of(mine->second);
            // With 3 held against another's 4, 3 + 1 > 4 fails and the other network gives way;
            // with 4 against 4, the search goes down into the newcomer's own.
            if (held + 1 > most) {
                // Either its own network has nothing to give up, or its own address is the
                // heaviest, so the newcomer is turned away.
                if (held == 0 || level + 1 == network_levels) return std::nullopt;
                node = &mine->second;
                continue;
            }
            own = nullptr;
        }
        // Nobody here has any weight to give up; this also keeps a null `heaviest` from being
        // followed.
        if (most == 0) return std::nullopt;
        node = heaviest;
    }
    if (node->order.empty()) return std::nullopt;
    if (weight == Weight::places) return std::get<Id>(*node->order.begin());
    // For bytes, the one that holds the most of them.
    std::optional<Id> largest;
    std::size_t most = 0;
    // On a tie the earlier in the order stays chosen, so the one that does less, or is older.
    for (const auto& [doing, since, id] : node->order)
        if (const std::size_t bytes = connections_.at(id).bytes; !largest || bytes > most) {
            largest = id;
            most = bytes;
        }
    return largest;
}

// Ids count up and are not reused, so a late call for a connection that is gone cannot reach a
// newer one.
Places::Id Places::add(std::string_view address, Doing doing, Seconds since, Close close) {
    const Id id = next_id_++;
    const auto [entry, is_new] = connections_.try_emplace(id, std::string(address), networks_of(address),
                                                          doing, since, std::move(close));
    count(id, entry->second, 1);
    return id;
}

// Uncounts while the connection's data still exists. An unknown id gives an empty function, which
// must be tested before a call, since calling it would throw.
Places::Close Places::take(Id id) {
    const auto connection = connections_.find(id);
    if (connection == connections_.end()) return {};
    count(id, connection->second, -1);
    Close close = std::move(connection->second.close);
    connections_.erase(connection);
    return close;
}

void Places::note(std::string_view address, std::string_view kind, Seconds now, Tally::Line line) {
    if (visitors_) visitors_->note(address, kind, now, std::move(line));
}

}  // namespace ostwyn
