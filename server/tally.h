#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "server/networks.h"
#include "server/peer.h"

namespace ostwyn {

/// Lines that those who have not joined may cause again and again, held to one a minute for each address:
/// the first is written as it comes, and any more within the minute as a count when the minute ends. Any
/// thread may call it.
class Tally {
public:
    /// Gives the line for so many of a kind. It may be kept until the minute ends, so it owns what it reads.
    using Line = std::function<std::string(std::size_t count)>;
    static constexpr Seconds every = 60;

    explicit Tally(Log* log) : log_(log) {}

    /// The line itself, and for more than one, how many more there were about whom.
    static Line counted(std::string about, std::string line) {
        return [about = std::move(about), line = std::move(line)](std::size_t count) {
            if (count == 1) return line;
            return concat(count, " more lines about ", about,
                          " in the last minute, the last of them: ", line);
        };
    }

    /// `visitor` is the address whose doing it is, or nothing for what no visitor alone is to blame for;
    /// `kind` names what happened in a few words, in the plural: "connections closed at once".
    void note(std::string_view visitor, std::string_view kind, Seconds now, Line line,
              Log::Level level = Log::Level::action) {
        const std::scoped_lock lock(mutex_);
        auto [entry, is_new] = kept_.try_emplace(concat(provider_of(visitor), ' ', kind));
        Kept& kept = entry->second;
        if (!is_new && now - kept.written < every) {
            ++kept.held;
            kept.line = std::move(line);
            kept.level = level;
            return;
        }
        write(level, line(1));
        kept = {.written = now};
    }
    /// Writes the counts of the minutes that have ended.
    void flush(Seconds now) {
        const std::scoped_lock lock(mutex_);
        for (auto entry = kept_.begin(); entry != kept_.end();) {
            Kept& kept = entry->second;
            if (now - kept.written >= every && kept.held == 0) {
                entry = kept_.erase(entry);
                continue;
            }
            if (now - kept.written >= every) {
                write(kept.level, kept.line(kept.held));
                kept = {.written = now};
            }
            ++entry;
        }
    }

private:
    struct Kept {
        Seconds written = 0;
        std::size_t held = 0;
        Line line;
        Log::Level level = Log::Level::action;
    };

    void write(Log::Level level, const std::string& line) {
        if (!log_) return;
        if (level == Log::Level::error)
            log_->error(line);
        else
            log_->action(line);
    }

    Log* const log_;
    std::mutex mutex_;
    std::map<std::string, Kept> kept_;
};

}  // namespace ostwyn
