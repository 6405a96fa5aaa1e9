#pragma once

#include <functional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/geometry.h"

namespace ostwyn {

/// Whether a player may change a cell. The engine protects nothing itself; packages wrap the query.
class Protection {
public:
    /// True when the player may not change the cell. It may tell the player why.
    using Query = std::function<bool(Pos, std::string_view player)>;

    explicit Protection(Log& log) : log_(log) {}

    /// A query that throws protects.
    bool is_protected(Pos pos, std::string_view player) const;
    /// The same answer, for one of many cells asked at once, where the player is told why at most once.
    bool is_protected_quietly(Pos pos, std::string_view player) const;
    /// False while a quiet ask is in progress: a query then gives its answer without telling the player.
    bool may_tell() const { return !quiet_; }
    void report_violation(Pos pos, std::string_view player) { on_violation.fire(log_, pos, player); }
    /// Asks the query, and reports the violation when the cell is protected.
    bool refuses(Pos pos, std::string_view player);

    /// Puts a new query in force, which is handed the one before it.
    void wrap(std::function<bool(Pos, std::string_view player, const Query& earlier)> wrapper);

    Event<Pos, std::string_view> on_violation{"a violation report"};

private:
    Log& log_;
    Query query_ = [](Pos, std::string_view) { return false; };
    mutable bool quiet_ = false;
};

}  // namespace ostwyn
