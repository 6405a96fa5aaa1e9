#include "server/gate.h"

#include <utility>

#include "server/network.h"

namespace ostwyn {
namespace {

constexpr Seconds first_penalty = 1, longest_penalty = 30, forgiven_after = 600, hour = 3600,
                  longest_wait = 60;

std::string network_of(const Gate::Attempt& attempt) {
    return ostwyn::network_of(attempt.peer->address());
}

std::string block_of(const Gate::Attempt& attempt) {
    return ostwyn::block_of(attempt.peer->address());
}

std::string origin_of(const Gate::Attempt& attempt) {
    return concat(Accounts::key_of(attempt.name), ' ', network_of(attempt));
}

}  // namespace

void Gate::ask(Attempt attempt, Seconds now) {
    attempt.asked = now;
    waiting_[block_of(attempt)].networks[network_of(attempt)].push_back(std::move(attempt));
}

std::vector<Gate::Verdict> Gate::poll(Seconds now) {
    failures_.flush(now);
    std::vector<Verdict> verdicts;
    for (auto check = checks_.begin(); check != checks_.end();) {
        if (check->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++check;
            continue;
        }
        verdicts.push_back(conclude(std::move(*check), now));
        check = checks_.erase(check);
    }
    turn_away_those_who_waited_too_long(now, verdicts);
    if (checks_.size() < most_checks_ && !waiting_.empty()) start_checks(now, verdicts);
    return verdicts;
}

void Gate::forget_what_is_past(Seconds now) {
    for (auto& [address, block] : waiting_) {
        for (auto& [network, attempts] : block.networks)
            std::erase_if(attempts, [](const Attempt& attempt) { return !attempt.peer->is_open(); });
        std::erase_if(block.networks, [](const auto& entry) { return entry.second.empty(); });
    }
    std::erase_if(waiting_, [](const auto& entry) { return entry.second.networks.empty(); });
    std::erase_if(penalties_, [&](const auto& entry) { return now > entry.second.ends + forgiven_after; });
    for (auto& [network, times] : new_accounts_)
        while (!times.empty() && times.front() <= now - hour) times.pop_front();
    std::erase_if(new_accounts_, [](const auto& entry) { return entry.second.empty(); });
}

void Gate::turn_away_those_who_waited_too_long(Seconds now, std::vector<Verdict>& verdicts) {
    for (auto& [address, block] : waiting_) {
        std::size_t in_block = 0;
        for (const auto& [network, attempts] : block.networks) in_block += attempts.size();
        for (auto& [network, attempts] : block.networks)
            std::erase_if(attempts, [&](const Attempt& attempt) {
                if (now - attempt.asked < longest_wait) return false;
                // One that waited behind its own block's attempts, or its own penalty, is told so; one that
                // waited only for everybody else's is not to blame.
                const auto penalty = penalties_.find(origin_of(attempt));
                const bool is_own_doing =
                    in_block > 1 || (penalty != penalties_.end() && penalty->second.ends > attempt.asked);
                verdicts.push_back(
                    {.peer = attempt.peer,
                     .refusal =
                         is_own_doing
                             ? "Too many attempts to join came from your address. Try again in a minute."
                             : "The server is too busy to check your password just now. Try again in a "
                               "minute."});
                return true;
            });
        std::erase_if(block.networks, [](const auto& entry) { return entry.second.empty(); });
    }
    std::erase_if(waiting_, [](const auto& entry) { return entry.second.networks.empty(); });
}

void Gate::start_checks(Seconds now, std::vector<Verdict>& verdicts) {
    forget_what_is_past(now);
    while (checks_.size() < most_checks_) {
        // A check that makes an account changes them, so it runs alone.
        if (std::ranges::any_of(checks_, &Check::is_new)) return;
        const std::optional<Next> next = find_next(now);
        if (!next) return;
        // No check writes the accounts now, so they may be asked. A refusal costs no hashing.
        const bool is_new = !accounts_.knows(next->attempt->name);
        if (is_new && !next->attempt->peer->is_local()) {
            const auto made = new_accounts_.find(network_of(*next->attempt));
            if ((made == new_accounts_.end() ? 0 : made->second.size()) >= new_accounts_per_hour_) {
                verdicts.push_back({.peer = take(*next).peer,
                                    .refusal =
                                        "Too many new accounts came from your address in the last hour. "
                                        "Join with a name that you have, or try again later."});
                continue;
            }
        }
        // It waits its turn until those under way have ended.
        if (is_new && !checks_.empty()) return;
        Attempt attempt = take(*next);
        auto result =
            std::async(std::launch::async, [this, name = attempt.name, password = attempt.password] {
                return accounts_.log_in(name, password);
            });
        checks_.push_back({std::move(attempt), is_new, std::move(result)});
    }
}

std::optional<Gate::Next> Gate::find_next(Seconds now) {
    // Another check of the same name from the same network waits for the verdict of the one under way, so
    // that checks at once do not get round the penalties.
    const auto is_due = [&](const Attempt& attempt) {
        const std::string origin = origin_of(attempt);
        const auto penalty = penalties_.find(origin);
        return (penalty == penalties_.end() || now >= penalty->second.ends) && !is_checked(origin);
    };
    auto block = waiting_.upper_bound(last_served_);
    for (std::size_t tried = 0; tried < waiting_.size(); ++tried, ++block) {
        if (block == waiting_.end()) block = waiting_.begin();
        auto& networks = block->second.networks;
        auto network = networks.upper_bound(block->second.last_served);
        for (std::size_t asked = 0; asked < networks.size(); ++asked, ++network) {
            if (network == networks.end()) network = networks.begin();
            const auto attempt = std::ranges::find_if(network->second, is_due);
            if (attempt != network->second.end()) return Next{block, network, attempt};
        }
    }
    return std::nullopt;
}

Gate::Attempt Gate::take(const Next& next) {
    Attempt attempt = std::move(*next.attempt);
    auto& [address, block] = *next.block;
    last_served_ = address;
    block.last_served = next.network->first;
    next.network->second.erase(next.attempt);
    if (next.network->second.empty()) block.networks.erase(next.network);
    if (block.networks.empty()) waiting_.erase(next.block);
    return attempt;
}

bool Gate::is_checked(const std::string& origin) const {
    return std::ranges::any_of(checks_,
                               [&](const Check& check) { return origin_of(check.attempt) == origin; });
}

Gate::Verdict Gate::conclude(Check check, Seconds now) {
    const Attempt& attempt = check.attempt;
    std::optional<std::string> name;
    try {
        name = check.result.get();
    } catch (const std::exception& fault) {
        failures_.note(attempt.peer->address(), "accounts that could not be made", now,
                       Tally::counted(concat("Error in the account of ", attempt.name, ": ", fault.what())),
                       Log::Level::error);
        return {.peer = attempt.peer, .refusal = "The server could not make your account. Try again later."};
    }
    if (name) {
        penalties_.erase(origin_of(attempt));
        if (check.is_new && !attempt.peer->is_local()) new_accounts_[network_of(attempt)].push_back(now);
        return {.peer = attempt.peer, .name = name};
    }

    Penalty& penalty = penalties_[origin_of(attempt)];
    penalty.length = std::clamp(2 * penalty.length, first_penalty, longest_penalty);
    penalty.ends = now + penalty.length;
    return {.peer = attempt.peer, .refusal = "Wrong password, or somebody else has that name."};
}

}  // namespace ostwyn
