#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "server/peer.h"

namespace ostwyn {

/// The lines that visitors who have not joined may cause again and again, held to a bounded number a minute
/// however many networks they come from. Each provider's group of networks (an IPv4 /16, an IPv6 /32) has
/// one line a minute: the first is written as it comes, and any more within the minute as one line of counts,
/// when the minute ends or the group's next line comes after that, whichever is first. All the groups
/// together have besides a budget of lines a minute; what finds it spent is only counted, and told in one
/// line when the budget's minute ends, with how many there were of each kind and the groups that caused the
/// most. Any thread may call it.
class Tally {
public:
    /// Gives the line for so many of a kind. It may be kept until the minute ends, so it owns what it reads.
    using Line = std::function<std::string(std::size_t count)>;
    static constexpr Seconds every = 60;
    /// The lines a minute for all the groups together, besides the one that counts what was left out.
    static constexpr std::size_t budget = 100;
    /// How many of the groups that caused the most of what was left out that line names.
    static constexpr std::size_t most_named = 3;

    explicit Tally(Log* log) : log_(log) {}

    /// The line itself, and for more than one, how many of its kind there were.
    static Line counted(std::string line);

    /// `visitor` is the address whose doing it is, or nothing for what no visitor alone is to blame for;
    /// `kind` names what happened in a few words, in the plural: "connections closed at once".
    void note(std::string_view visitor, std::string_view kind, Seconds now, Line line,
              Log::Level level = Log::Level::action);
    /// Writes the counts of the minutes that have ended.
    void flush(Seconds now);

private:
    struct Held {
        std::size_t count = 0;
        Line line;
        Log::Level level = Log::Level::action;
    };
    /// A group whose first line of the minute has been written, and what it held back since, by kind.
    struct Group {
        Seconds written = 0;
        std::map<std::string, Held, std::less<>> held;
    };
    /// What the budget left out in its minute, by kind, and the groups that caused the most of it, counted
    /// in a few places: a group that comes when they are all taken takes that of the least, whose count it
    /// carries on, so that a group that caused much is never missed and none is counted less than it caused.
    struct LeftOut {
        std::size_t count = 0;
        std::map<std::string, std::size_t, std::less<>> kinds;
        std::vector<std::pair<std::string, std::size_t>> groups;
        bool has_errors = false;
    };

    /// Ends the budget's minute where it is over, writing what it left out.
    void renew_budget(Seconds now);
    /// One line for what the group held back, as far as the budget goes; the group's minute starts anew.
    void write_held(std::map<std::string, Group>::iterator group, Seconds now);
    void leave_out(const std::string& group, std::string_view kind, std::size_t count, Log::Level level);
    /// Spends the budget on it; false, and nothing is written, where it is spent.
    bool write(Log::Level level, const std::string& line);

    Log* const log_;
    std::mutex mutex_;
    std::map<std::string, Group> groups_;
    Seconds budget_since_ = 0;
    std::size_t budget_spent_ = 0;
    LeftOut left_out_;
};

}  // namespace ostwyn
