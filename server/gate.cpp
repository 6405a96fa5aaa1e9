#include "server/gate.h"

#include <algorithm>
#include <utility>

namespace ostwyn {
namespace {

constexpr Seconds first_penalty = 1, longest_penalty = 30, forgiven_after = 600;

std::string origin_of(const Gate::Attempt& attempt) {
    return concat(Accounts::key_of(attempt.name), ' ', attempt.peer->address());
}

}  // namespace

std::optional<Gate::Verdict> Gate::poll(Seconds now) {
    std::optional<Verdict> verdict;
    if (check_.valid() && check_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        verdict = conclude(now);
    if (!check_.valid() && !waiting_.empty()) start_next(now);
    return verdict;
}

void Gate::start_next(Seconds now) {
    std::erase_if(waiting_, [](const Attempt& attempt) { return !attempt.peer->is_open(); });
    std::erase_if(penalties_, [&](const auto& entry) { return now > entry.second.ends + forgiven_after; });

    const auto next = std::ranges::find_if(waiting_, [&](const Attempt& attempt) {
        const auto penalty = penalties_.find(origin_of(attempt));
        return penalty == penalties_.end() || now >= penalty->second.ends;
    });
    if (next == waiting_.end()) return;
    checked_ = std::move(*next);
    waiting_.erase(next);
    check_ =
        std::async(std::launch::async, [this] { return accounts_.log_in(checked_.name, checked_.password); });
}

Gate::Verdict Gate::conclude(Seconds now) {
    const Attempt attempt = std::exchange(checked_, {});
    std::optional<std::string> name;
    if (!log_.guard("the account", attempt.name, [&] { name = check_.get(); }))
        return {.peer = attempt.peer, .refusal = "The server could not make your account. Try again later."};
    if (name) {
        penalties_.erase(origin_of(attempt));
        return {.peer = attempt.peer, .name = name};
    }

    Penalty& penalty = penalties_[origin_of(attempt)];
    penalty.length = std::clamp(2 * penalty.length, first_penalty, longest_penalty);
    penalty.ends = now + penalty.length;
    return {.peer = attempt.peer, .refusal = "Wrong password, or somebody else has that name."};
}

}  // namespace ostwyn
