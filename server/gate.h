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
#include "server/networks.h"
#include "server/peer.h"
#include "server/tally.h"

namespace ostwyn {

/// Checks the passwords of those who want to join, off the game's thread and a few at a time where the
/// machine has the cores. The attempts take turns over the tree of networks: the providers that wait, in
/// each the blocks, in each block its networks, so that however many networks one provider has, another's
/// attempt waits a turn of the providers. After a wrong password, the next attempt at that name from that
/// network has to wait, twice as long each time; one that has waited a minute is turned away. A network and
/// its block may make only so many new accounts an hour, unless they are this machine's own.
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
    /// How many new accounts may be made in an hour from an address or IPv6 /64, and from an IPv4 /24 or
    /// IPv6 /48, with the names of the settings that say so.
    struct NewAccounts {
        std::size_t per_network = 20, per_block = 100;
    };
    static constexpr std::string_view per_network_setting = "new_accounts_per_hour",
                                      per_block_setting = "new_accounts_per_hour_per_block";

    /// Checks at most `most_checks` passwords at once, and logs what visitors cause in `visitors`.
    Gate(Accounts accounts, NewAccounts new_accounts, std::size_t most_checks, Tally& visitors)
        : accounts_(std::move(accounts)),
          new_accounts_(new_accounts),
          most_checks_(std::max<std::size_t>(1, most_checks)),
          visitors_(visitors) {}

    void ask(Attempt attempt, Seconds now);
    /// Once in each step. Gives the verdicts that have been reached.
    std::vector<Verdict> poll(Seconds now);

private:
    /// Those of one level of the tree that wait, each served after the last in the order of their names.
    template <class Member>
    struct Turns {
        std::map<std::string, Member> members;
        std::string last_served;
    };
    using Network = std::deque<Attempt>;
    using Block = Turns<Network>;
    using Provider = Turns<Block>;
    struct Penalty {
        Seconds length = 0, ends = 0;
    };
    struct Check {
        Attempt attempt;
        bool is_new = false;
        std::future<std::optional<std::string>> result;
    };
    /// When the networks or the blocks that are not this machine made their new accounts, over the last hour.
    using Made = std::map<std::string, std::deque<Seconds>>;

    void wait(Attempt attempt);
    /// Now and then, for it reads every attempt that waits.
    void sweep(Seconds now, std::vector<Verdict>& verdicts);
    void start_checks(Seconds now, std::vector<Verdict>& verdicts);
    /// From the next provider in turn, its next block and that block's next network.
    Attempt take_next();
    /// Whether its attempts wait for a check of the same name from the same network, or its penalty.
    bool is_held(const std::string& origin, Seconds now) const;
    void release(const std::string& origin);
    /// Why a new account may not be made now, if it may not.
    std::optional<std::string> new_account_refusal(const Attempt& attempt, Seconds now);
    Verdict conclude(Check check, Seconds now);

    Accounts accounts_;
    const NewAccounts new_accounts_;
    const std::size_t most_checks_;
    Tally& visitors_;
    Turns<Provider> waiting_;
    /// The attempts that came while their name was checked from their network or while it paid its
    /// penalty, which wait for that to end without taking turns.
    std::map<std::string, std::deque<Attempt>> held_;
    /// When the penalties end, for which such attempts may wait.
    std::multimap<Seconds, std::string> releases_;
    std::map<std::string, Penalty> penalties_;
    Made made_by_network_, made_by_block_;
    Seconds next_sweep_ = 0;
    /// The checks under way; the accounts are asked nothing else while they run but whether they know a name.
    /// Their ends are waited for before the accounts'.
    std::vector<Check> checks_;
};

}  // namespace ostwyn
