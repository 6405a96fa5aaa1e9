/*
 * Turns repeated events into few log lines by keeping two clocks, one for each group of networks
 * and one for the budget that the groups share. note() writes a group's first line and holds back
 * those that follow; flush() or a later note() writes them as one. Both renew the budget before
 * they write, so that a new minute's lines are not charged to the old one. What the budget refuses
 * is gathered in left_out_ and told at the next renewal. The public calls take the mutex, and the
 * private ones rely on its being held.
 */
#include "server/tally.h"

#include <algorithm>
#include <utility>

#include "server/networks.h"

namespace ostwyn {
namespace {

/// The places in which the groups that the budget left out are counted: a few times as many as are named,
/// so that those named are the right ones unless many caused nearly as much.
constexpr std::size_t places_for_groups = 8 * Tally::most_named;

/// "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t at = 0; at < items.size(); ++at)
        text += concat(at == 0 ? "" : at + 1 == items.size() ? " and " : ", ", items[at]);
    return text;
}

}  // namespace

Tally::Line Tally::counted(std::string line) {
    return [line = std::move(line)](std::size_t count) {
        if (count == 1) return line;
        return concat(count, " lines of that kind, the last of them: ", line);
    };
}

void Tally::note(std::string_view visitor, std::string_view kind, Seconds now, Line line, Log::Level level) {
    const std::scoped_lock lock(mutex_);
    renew_budget(now);
    const std::string name = visitor.empty() ? std::string() : provider_of(visitor);
    // A group whose minute ended with nothing held back is forgotten, so that this line counts as
    // a first one and is written at once. With a line written at 10, that happens from 70 on.
    if (auto group = groups_.find(name);
        group != groups_.end() && now - group->second.written >= every && group->second.held.empty())
        groups_.erase(group);
    if (const auto group = groups_.find(name); group != groups_.end()) {
        Held& held = group->second.held.try_emplace(std::string(kind)).first->second;
        ++held.count;
        // Only the newest line of a kind is kept, and it is given the count of them all when it is
        // written.
        held.line = std::move(line);
        // An error among them makes the line one.
        held.level = std::min(held.level, level);
        // A minute that ended before anybody wrote its count is written now, with this one in it.
        if (now - group->second.written >= every) write_held(group, now);
        return;
    }
    // A refused line leaves no group behind, so the group's next line tries the budget again
    // instead of being held back.
    if (!write(level, line(1))) return leave_out(name, kind, 1, level);
    groups_.try_emplace(name, Group{.written = now});
}

void Tally::flush(Seconds now) {
    const std::scoped_lock lock(mutex_);
    renew_budget(now);
    for (auto group = groups_.begin(); group != groups_.end();) {
        // Taken beforehand, because write_held() too erases the group when the budget is spent.
        auto next = std::next(group);
        if (now - group->second.written >= every) {
            if (group->second.held.empty())
                groups_.erase(group);
            else
                write_held(group, now);
        }
        group = next;
    }
}

void Tally::renew_budget(Seconds now) {
    if (now - budget_since_ < every) return;
    // The new minute begins at this call, not where the old one ended, so after a quiet time the
    // old one has lasted longer than a minute.
    budget_since_ = now;
    budget_spent_ = 0;
    LeftOut left = std::exchange(left_out_, {});
    if (left.count == 0 || !log_) return;

    std::vector<std::string> kinds, groups;
    for (const auto& [kind, count] : left.kinds) kinds.push_back(concat(count, ' ', kind));
    std::ranges::sort(left.groups, std::ranges::greater(), &std::pair<std::string, std::size_t>::second);
    for (const auto& [group, count] : left.groups)
        if (!group.empty() && groups.size() < most_named) groups.push_back(group);
    // Goes straight to the log and not through write(), so that it costs nothing of the new
    // minute's budget.
    const std::string line =
        concat(left.count,
               " more lines about visitors who have not joined were left out of the log in the last "
               "minute, which holds ",
               budget, " a minute for all of them: ", listed(kinds), '.',
               groups.empty() ? "" : concat(" Most of them came from ", listed(groups), '.'));
    if (left.has_errors)
        log_->error(line);
    else
        log_->action(line);
}

void Tally::write_held(std::map<std::string, Group>::iterator group, Seconds now) {
    auto& [name, kept] = *group;
    Log::Level level = Log::Level::action;
    std::string line =
        name.empty() ? "In the last minute, " : concat("In the last minute, from ", name, ": ");
    for (const auto& [kind, held] : kept.held) {
        // The address tells whether this is the first kind, which needs no space before it.
        line += concat(&held == &kept.held.begin()->second ? "" : " ", held.line(held.count));
        level = std::min(level, held.level);
    }
    if (!write(level, line)) {
        for (const auto& [kind, held] : kept.held) leave_out(name, kind, held.count, held.level);
        // The next of the group's lines is written as it comes, as far as the budget goes.
        groups_.erase(group);
        return;
    }
    kept = {.written = now};
}

void Tally::leave_out(const std::string& group, std::string_view kind, std::size_t count, Log::Level level) {
    left_out_.count += count;
    left_out_.has_errors |= level == Log::Level::error;
    auto [entry, is_new] = left_out_.kinds.try_emplace(std::string(kind), 0);
    entry->second += count;

    auto& groups = left_out_.groups;
    if (const auto counted = std::ranges::find(groups, group, &std::pair<std::string, std::size_t>::first);
        counted != groups.end()) {
        counted->second += count;
    } else if (groups.size() < places_for_groups) {
        groups.emplace_back(group, count);
    } else {
        // With the places full and the least at 2, a new group that caused 1 takes that place with
        // 3. Its count may thus be too high, by no more than the place held before.
        auto& least = *std::ranges::min_element(groups, {}, &std::pair<std::string, std::size_t>::second);
        least = {group, least.second + count};
    }
}

bool Tally::write(Log::Level level, const std::string& line) {
    if (budget_spent_ >= budget) return false;
    ++budget_spent_;
    // Without a log the budget is spent all the same, so groups are kept and held back just as
    // with one.
    if (!log_) return true;
    if (level == Log::Level::error)
        log_->error(line);
    else
        log_->action(line);
    return true;
}

}  // namespace ostwyn
