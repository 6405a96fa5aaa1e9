#include "server/gate.h"

#include <algorithm>
#include <utility>

#include "server/network.h"

namespace ostwyn {
namespace {

constexpr Seconds first_penalty = 1, longest_penalty = 30, forgiven_after = 600, hour = 3600,
                  longest_wait = 60;

std::string network_of(const Gate::Attempt& attempt) {
    return ostwyn::network_of(attempt.peer->address());
}

std::string origin_of(const Gate::Attempt& attempt) {
    return concat(Accounts::key_of(attempt.name), ' ', network_of(attempt));
}

}  // namespace

void Gate::ask(Attempt attempt, Seconds now) {
    attempt.asked = now;
    waiting_[network_of(attempt)].push_back(std::move(attempt));
}

std::vector<Gate::Verdict> Gate::poll(Seconds now) {
    std::vector<Verdict> verdicts;
    if (check_.valid() && check_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        verdicts.push_back(conclude(now));
    turn_away_those_who_waited_too_long(now, verdicts);
    if (!check_.valid() && !waiting_.empty()) start_next(now, verdicts);
    return verdicts;
}

void Gate::forget_what_is_past(Seconds now) {
    for (auto& [network, attempts] : waiting_)
        std::erase_if(attempts, [](const Attempt& attempt) { return !attempt.peer->is_open(); });
    std::erase_if(waiting_, [](const auto& entry) { return entry.second.empty(); });
    std::erase_if(penalties_, [&](const auto& entry) { return now > entry.second.ends + forgiven_after; });
    for (auto& [network, times] : new_accounts_)
        while (!times.empty() && times.front() <= now - hour) times.pop_front();
    std::erase_if(new_accounts_, [](const auto& entry) { return entry.second.empty(); });
}

void Gate::turn_away_those_who_waited_too_long(Seconds now, std::vector<Verdict>& verdicts) {
    for (auto& [network, attempts] : waiting_)
        std::erase_if(attempts, [&](const Attempt& attempt) {
            if (now - attempt.asked < longest_wait) return false;
            verdicts.push_back({.peer = attempt.peer,
                                .refusal = "Too many attempts to join came from your address. Try again in a "
                                           "minute."});
            return true;
        });
    std::erase_if(waiting_, [](const auto& entry) { return entry.second.empty(); });
}

void Gate::start_next(Seconds now, std::vector<Verdict>& verdicts) {
    forget_what_is_past(now);
    while (std::optional<Attempt> next = take_next(now)) {
        // No check runs now, so the accounts may be asked. A refusal costs no hashing.
        const bool is_new = !accounts_.knows(next->name);
        if (is_new && !next->peer->is_local()) {
            const auto made = new_accounts_.find(network_of(*next));
            if ((made == new_accounts_.end() ? 0 : made->second.size()) >= new_accounts_per_hour_) {
                verdicts.push_back({.peer = next->peer,
                                    .refusal =
                                        "Too many new accounts came from your address in the last hour. "
                                        "Join with a name that you have, or try again later."});
                continue;
            }
        }
        checked_ = std::move(*next);
        checked_is_new_ = is_new;
        check_ = std::async(std::launch::async,
                            [this] { return accounts_.log_in(checked_.name, checked_.password); });
        return;
    }
}

std::optional<Gate::Attempt> Gate::take_next(Seconds now) {
    const auto is_due = [&](const Attempt& attempt) {
        const auto penalty = penalties_.find(origin_of(attempt));
        return penalty == penalties_.end() || now >= penalty->second.ends;
    };
    auto turn = waiting_.upper_bound(last_served_);
    for (std::size_t tried = 0; tried < waiting_.size(); ++tried, ++turn) {
        if (turn == waiting_.end()) turn = waiting_.begin();
        auto& [network, attempts] = *turn;
        const auto next = std::ranges::find_if(attempts, is_due);
        if (next == attempts.end()) continue;
        Attempt attempt = std::move(*next);
        attempts.erase(next);
        last_served_ = network;
        if (attempts.empty()) waiting_.erase(turn);
        return attempt;
    }
    return std::nullopt;
}

Gate::Verdict Gate::conclude(Seconds now) {
    const Attempt attempt = std::exchange(checked_, {});
    std::optional<std::string> name;
    if (!log_.guard("the account", attempt.name, [&] { name = check_.get(); }))
        return {.peer = attempt.peer, .refusal = "The server could not make your account. Try again later."};
    if (name) {
        penalties_.erase(origin_of(attempt));
        if (checked_is_new_ && !attempt.peer->is_local()) new_accounts_[network_of(attempt)].push_back(now);
        return {.peer = attempt.peer, .name = name};
    }

    Penalty& penalty = penalties_[origin_of(attempt)];
    penalty.length = std::clamp(2 * penalty.length, first_penalty, longest_penalty);
    penalty.ends = now + penalty.length;
    return {.peer = attempt.peer, .refusal = "Wrong password, or somebody else has that name."};
}

}  // namespace ostwyn
