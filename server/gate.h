#pragma once

#include <algorithm>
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
#include "server/tally.h"

namespace ostwyn {

/// Checks the passwords of those who want to join, off the game's thread and a few at a time where the
/// machine has the cores. The blocks of addresses that wait take turns, and in each block its networks, so
/// that the many attempts of one hold back another's by a round at most. After a wrong password, the next
/// attempt at that name from that network has to wait, twice as long each time; one that has waited a
/// minute is turned away. A network may make only so many new accounts an hour, unless it is this machine's
/// own. A network is an address, or an IPv6 one with the rest of its /64; a block is an IPv4 /24 or an IPv6
/// /48.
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

    /// Checks at most `most_checks` passwords at once, and logs what visitors cause in `visitors`.
    Gate(Accounts accounts, std::size_t new_accounts_per_hour, std::size_t most_checks, Tally& visitors)
        : accounts_(std::move(accounts)),
          new_accounts_per_hour_(new_accounts_per_hour),
          most_checks_(std::max<std::size_t>(1, most_checks)),
          failures_(visitors) {}

    void ask(Attempt attempt, Seconds now);
    /// Once in each step. Gives the verdicts that have been reached.
    std::vector<Verdict> poll(Seconds now);

private:
    struct Penalty {
        Seconds length = 0, ends = 0;
    };
    /// The networks of one block that wait, in the order in which they are served, each after the last.
    struct Block {
        std::map<std::string, std::deque<Attempt>> networks;
        std::string last_served;
    };
    struct Check {
        Attempt attempt;
        bool is_new = false;
        std::future<std::optional<std::string>> result;
    };
    /// Where the next attempt to be checked waits.
    struct Next {
        std::map<std::string, Block>::iterator block;
        std::map<std::string, std::deque<Attempt>>::iterator network;
        std::deque<Attempt>::iterator attempt;
    };

    void forget_what_is_past(Seconds now);
    void turn_away_those_who_waited_too_long(Seconds now, std::vector<Verdict>& verdicts);
    void start_checks(Seconds now, std::vector<Verdict>& verdicts);
    /// From the next block and network in turn that has an attempt which need not wait.
    std::optional<Next> find_next(Seconds now);
    Attempt take(const Next& next);
    Verdict conclude(Check check, Seconds now);
    bool is_checked(const std::string& origin) const;

    Accounts accounts_;
    const std::size_t new_accounts_per_hour_, most_checks_;
    /// Accounts that could not be made, which a visitor may try for again and again.
    Tally& failures_;
    std::map<std::string, Block> waiting_;
    std::string last_served_;
    std::map<std::string, Penalty> penalties_;
    /// When the networks that are not this machine made their new accounts, over the last hour.
    std::map<std::string, std::deque<Seconds>> new_accounts_;
    /// The checks under way read the accounts, and one that makes an account is the only one; the accounts
    /// are asked nothing else while it runs. Their ends are waited for before the accounts'.
    std::vector<Check> checks_;
};

}  // namespace ostwyn
