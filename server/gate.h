#pragma once

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "server/accounts.h"
#include "server/peer.h"

namespace ostwyn {

/// Checks the passwords of those who want to join, one at a time and off the game's thread. After a wrong
/// password, the next attempt at that name from that address has to wait, twice as long each time.
class Gate {
public:
    struct Attempt {
        std::shared_ptr<Peer> peer;
        std::string name, password;
    };
    struct Verdict {
        std::shared_ptr<Peer> peer;
        /// As the account spells it; nothing when the attempt is refused.
        std::optional<std::string> name;
        std::string refusal;
    };

    Gate(Accounts accounts, Log& log) : accounts_(std::move(accounts)), log_(log) {}

    void ask(Attempt attempt) { waiting_.push_back(std::move(attempt)); }
    /// Once in each step. Gives the verdict that has been reached, if any.
    std::optional<Verdict> poll(Seconds now);

private:
    struct Penalty {
        Seconds length = 0, ends = 0;
    };

    void start_next(Seconds now);
    Verdict conclude(Seconds now);

    Accounts accounts_;
    Log& log_;
    std::deque<Attempt> waiting_;
    std::map<std::string, Penalty> penalties_;
    /// While there is a check, it alone touches these and the accounts. Its end is waited for before theirs.
    Attempt checked_;
    std::future<std::optional<std::string>> check_;
};

}  // namespace ostwyn
