#pragma once

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "server/accounts.h"
#include "server/peer.h"

namespace ostwyn {

/// Checks the passwords of those who want to join, one at a time and off the game's thread. The addresses
/// that wait take turns, so that the many attempts of one hold back another's by one check at most. After a
/// wrong password, the next attempt at that name from that address has to wait, twice as long each time; one
/// that has waited a minute is turned away. An address may make only so many new accounts an hour, unless it
/// is this machine's own. In all of this, an IPv6 address counts with the rest of its /64.
class Gate {
public:
    struct Attempt {
        std::shared_ptr<Peer> peer;
        std::string name, password;
        /// When it was asked.
        Seconds asked = 0;
    };
    struct Verdict {
        std::shared_ptr<Peer> peer;
        /// As the account spells it; nothing when the attempt is refused.
        std::optional<std::string> name;
        std::string refusal;
    };

    Gate(Accounts accounts, std::size_t new_accounts_per_hour, Log& log)
        : accounts_(std::move(accounts)), new_accounts_per_hour_(new_accounts_per_hour), log_(log) {}

    void ask(Attempt attempt, Seconds now);
    /// Once in each step. Gives the verdicts that have been reached.
    std::vector<Verdict> poll(Seconds now);

private:
    struct Penalty {
        Seconds length = 0, ends = 0;
    };

    void forget_what_is_past(Seconds now);
    void turn_away_those_who_waited_too_long(Seconds now, std::vector<Verdict>& verdicts);
    void start_next(Seconds now, std::vector<Verdict>& verdicts);
    /// From the next address in turn that has an attempt which need not wait.
    std::optional<Attempt> take_next(Seconds now);
    Verdict conclude(Seconds now);

    Accounts accounts_;
    const std::size_t new_accounts_per_hour_;
    Log& log_;
    /// By the network of their address, which are served in this order, each after the last one served.
    std::map<std::string, std::deque<Attempt>> waiting_;
    std::string last_served_;
    std::map<std::string, Penalty> penalties_;
    /// When the networks that are not this machine made their new accounts, over the last hour.
    std::map<std::string, std::deque<Seconds>> new_accounts_;
    /// While there is a check, it alone touches these and the accounts. Its end is waited for before theirs.
    Attempt checked_;
    bool checked_is_new_ = false;
    std::future<std::optional<std::string>> check_;
};

}  // namespace ostwyn
