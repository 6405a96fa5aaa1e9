/*
 * Decides who may join by name and password without making the caller wait for the check. ask()
 * puts an attempt into the waiting tree; poll() collects finished checks, puts back attempts whose
 * penalty is over, turns away the overdue and starts checks for the next in turn. Attempts with
 * the same name key and network share an origin, and while one is checked or a penalty runs, the
 * others are put in held_ as their turns come. The tasks touch only accounts_; the rest has no
 * lock and belongs to the thread that calls ask() and poll().
 */
#include "server/gate.h"

#include <utility>

namespace ostwyn {
namespace {

constexpr Seconds first_penalty = 1, longest_penalty = 30, forgiven_after = 600, hour = 3600,
                  longest_wait = 60, sweep_every = 1;

// Made from the key and not the name as typed, so that spellings with the same key share one
// penalty.
std::string origin_of(const Gate::Attempt& attempt) {
    return concat(Accounts::key_of(attempt.name), ' ', network_of(attempt.peer->address()));
}

/// The next member in turn, who is then the last served.
template <class Turns>
auto next_in_turn(Turns& turns) {
    // Turns go by name, so the last served may have been erased since: with a and c waiting after
    // b was served, c is next, and then a. There has to be at least one member.
    auto next = turns.members.upper_bound(turns.last_served);
    if (next == turns.members.end()) next = turns.members.begin();
    turns.last_served = next->first;
    return next;
}

// Counts whatever forget_before() has left, so an account may count until the first sweep after
// its hour.
std::size_t made_within(const std::map<std::string, std::deque<Seconds>>& made, const std::string& by) {
    const auto found = made.find(by);
    return found == made.end() ? 0 : found->second.size();
}

// The times were added in order, so the first that is young enough ends the search.
void forget_before(std::map<std::string, std::deque<Seconds>>& made, Seconds then) {
    for (auto& [by, times] : made)
        while (!times.empty() && times.front() <= then) times.pop_front();
    std::erase_if(made, [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace

void Gate::ask(Attempt attempt, Seconds now) {
    // Set only here, so that an attempt that is held and released still counts its wait from when
    // it was asked.
    attempt.asked = now;
    wait(std::move(attempt));
}

void Gate::wait(Attempt attempt) {
    // Read before the attempt is moved from. The tree goes from the widest network to the
    // narrowest.
    const Networks networks = networks_of(attempt.peer->address());
    waiting_.members[networks[0]].members[networks[1]].members[networks[2]].push_back(std::move(attempt));
}

// Ended checks and penalties come first, so that start_checks() can use the places and attempts
// they free in the same step.
std::vector<Gate::Verdict> Gate::poll(Seconds now) {
    visitors_.flush(now);
    std::vector<Verdict> verdicts;
    for (auto check = checks_.begin(); check != checks_.end();) {
        // Waiting for no time only asks whether the task is done, and does not hold up the step.
        if (check->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++check;
            continue;
        }
        // Taken out of checks_ before the verdict, so that start_checks() below no longer finds
        // its origin held by it, nor counts a new account both as under way and as made.
        Check ended = std::move(*check);
        check = checks_.erase(check);
        verdicts.push_back(conclude(std::move(ended), now));
    }
    while (!releases_.empty() && releases_.begin()->first <= now) {
        const std::string origin = releases_.begin()->second;
        releases_.erase(releases_.begin());
        // If the origin is still held, the end of that check or a later entry will release it.
        if (!is_held(origin, now)) release(origin);
    }
    if (now >= next_sweep_) {
        next_sweep_ = now + sweep_every;
        sweep(now, verdicts);
    }
    start_checks(now, verdicts);
    return verdicts;
}

void Gate::sweep(Seconds now, std::vector<Verdict>& verdicts) {
    // One that waited behind its own block's attempts, or its own check or penalty, is told so; one that
    // waited only for everybody else's is not to blame.
    const auto turn_away = [&](bool is_own_doing) {
        // The flag is copied, as the parameter is gone by the time the predicate runs. The
        // predicate also adds the verdict, so it must run just once for each attempt, as it does
        // in std::erase_if.
        return [&, is_own_doing](const Attempt& attempt) {
            // Nobody is left to be told, so it goes without a verdict.
            if (!attempt.peer->is_open()) return true;
            if (now - attempt.asked < longest_wait) return false;
            const auto penalty = penalties_.find(origin_of(attempt));
            verdicts.push_back(
                {.peer = attempt.peer,
                 .refusal =
                     is_own_doing || (penalty != penalties_.end() && penalty->second.ends > attempt.asked)
                         ? "Too many attempts to join came from your address. Try again in a minute."
                         : "The server is too busy to check your password just now. Try again in a "
                           "minute."});
            return true;
        };
    };
    for (auto& [origin, attempts] : held_) std::erase_if(attempts, turn_away(true));
    std::erase_if(held_, [](const auto& entry) { return entry.second.empty(); });
    for (auto& [name, provider] : waiting_.members) {
        for (auto& [address, block] : provider.members) {
            // Counted before any is erased, so that two overdue attempts from one block are both
            // given the same reason.
            std::size_t in_block = 0;
            for (const auto& [network, attempts] : block.members) in_block += attempts.size();
            for (auto& [network, attempts] : block.members) std::erase_if(attempts, turn_away(in_block > 1));
            // Emptied from the inside out, since a level can become empty through the one below.
            // take_next() relies on finding no empty level.
            std::erase_if(block.members, [](const auto& entry) { return entry.second.empty(); });
        }
        std::erase_if(provider.members, [](const auto& entry) { return entry.second.members.empty(); });
    }
    std::erase_if(waiting_.members, [](const auto& entry) { return entry.second.members.empty(); });

    // Kept for a while after its end, so that another wrong password still doubles it. One that
    // ended at 100 is forgotten by the first sweep after 700.
    std::erase_if(penalties_, [&](const auto& entry) { return now > entry.second.ends + forgiven_after; });
    forget_before(made_by_network_, now - hour);
    forget_before(made_by_block_, now - hour);
}

void Gate::start_checks(Seconds now, std::vector<Verdict>& verdicts) {
    // Each round takes one attempt out of the tree and puts none back, so this ends even if all of
    // them are held or refused.
    while (checks_.size() < most_checks_ && !waiting_.members.empty()) {
        Attempt attempt = take_next();
        if (!attempt.peer->is_open()) continue;
        // Another check of the same name from the same network waits for the verdict of the one under way,
        // so that checks at once do not get round the penalties. It has had its turn, as the rest of its
        // kind will, each once, until it may be checked.
        std::string origin = origin_of(attempt);
        if (is_held(origin, now)) {
            held_[std::move(origin)].push_back(std::move(attempt));
            continue;
        }
        // A refusal costs no hashing.
        const bool is_new = !accounts_.knows(attempt.name);
        if (is_new && !attempt.peer->is_local()) {
            if (auto refusal = new_account_refusal(attempt, now)) {
                verdicts.push_back({.peer = std::move(attempt.peer), .refusal = std::move(*refusal)});
                continue;
            }
        }
        // The task has copies of its own, since the attempt is moved into checks_ while it runs. A
        // deferred task would never become ready for poll(), which launch::async rules out.
        auto result =
            std::async(std::launch::async, [this, name = attempt.name, password = attempt.password] {
                return accounts_.log_in(name, password);
            });
        checks_.push_back({std::move(attempt), is_new, std::move(result)});
    }
}

Gate::Attempt Gate::take_next() {
    const auto provider = next_in_turn(waiting_);
    const auto block = next_in_turn(provider->second);
    const auto network = next_in_turn(block->second);
    Attempt attempt = std::move(network->second.front());
    network->second.pop_front();
    if (network->second.empty()) block->second.members.erase(network);
    if (block->second.members.empty()) provider->second.members.erase(block);
    if (provider->second.members.empty()) waiting_.members.erase(provider);
    return attempt;
}

bool Gate::is_held(const std::string& origin, Seconds now) const {
    const auto penalty = penalties_.find(origin);
    if (penalty != penalties_.end() && now < penalty->second.ends) return true;
    return std::ranges::any_of(checks_,
                               [&](const Check& check) { return origin_of(check.attempt) == origin; });
}

void Gate::release(const std::string& origin) {
    auto held = held_.extract(origin);
    if (held.empty()) return;
    for (Attempt& attempt : held.mapped()) wait(std::move(attempt));
}

std::optional<std::string> Gate::new_account_refusal(const Attempt& attempt, Seconds now) {
    const Networks networks = networks_of(attempt.peer->address());
    const std::string &network = networks[2], &block = networks[1];
    std::size_t by_network = made_within(made_by_network_, network),
                by_block = made_within(made_by_block_, block);
    // Those under way count as made, lest checks at once get round the bound.
    for (const Check& check : checks_) {
        if (!check.is_new || check.attempt.peer->is_local()) continue;
        const Networks checked = networks_of(check.attempt.peer->address());
        // With a bound of 20, 18 made and 2 under way are enough to refuse the next.
        by_network += checked[2] == network;
        by_block += checked[1] == block;
    }
    const bool is_network_full = by_network >= new_accounts_.per_network;
    if (!is_network_full && by_block < new_accounts_.per_block) return std::nullopt;

    const std::string& full = is_network_full ? network : block;
    const std::size_t most = is_network_full ? new_accounts_.per_network : new_accounts_.per_block;
    const std::string_view setting = is_network_full ? per_network_setting : per_block_setting;
    visitors_.note(
        attempt.peer->address(), "new accounts refused", now,
        Tally::counted(concat("No new account for ", attempt.name, " from ", attempt.peer->address(), ": ",
                              full, " has made ", most, " in the last hour, as many as the setting ", setting,
                              " lets it. Raise that in the world's ostwyn.toml for more.")));
    return is_network_full ? "Too many new accounts came from your address in the last hour. Join with a "
                             "name that you have, or try again later."
                           : "Too many new accounts came from your network in the last hour. Join with a "
                             "name that you have, or try again later.";
}

Gate::Verdict Gate::conclude(Check check, Seconds now) {
    const Attempt& attempt = check.attempt;
    const std::string origin = origin_of(attempt);
    std::optional<std::string> name;
    try {
        // Throws here what log_in() threw in its task.
        name = check.result.get();
    } catch (const std::exception& fault) {
        // A fault says nothing about the password, so there is no penalty and the held attempts
        // may go on at once.
        release(origin);
        visitors_.note(attempt.peer->address(), "accounts that could not be made", now,
                       Tally::counted(concat("Error in the account of ", attempt.name, ": ", fault.what())),
                       Log::Level::error);
        return {.peer = attempt.peer, .refusal = "The server could not make your account. Try again later."};
    }
    if (name) {
        penalties_.erase(origin);
        release(origin);
        if (check.is_new && !attempt.peer->is_local()) {
            const Networks networks = networks_of(attempt.peer->address());
            made_by_network_[networks[2]].push_back(now);
            made_by_block_[networks[1]].push_back(now);
        }
        return {.peer = attempt.peer, .name = name};
    }

    Penalty& penalty = penalties_[origin];
    // A new entry has length 0, so wrong passwords in a row cost 1, 2, 4, 8, 16 and then 30
    // seconds, as 32 is cut to the longest.
    penalty.length = std::clamp(2 * penalty.length, first_penalty, longest_penalty);
    penalty.ends = now + penalty.length;
    // The held attempts are not released here, but when poll() comes to this entry.
    releases_.emplace(penalty.ends, origin);
    return {.peer = attempt.peer, .refusal = "Wrong password, or somebody else has that name."};
}

}  // namespace ostwyn
