#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/geometry.h"
#include "server/peer.h"

namespace ostwyn {

/// Holds a player to the time that digging takes. The start of a dig may have been late in arriving, so it is
/// taken to have come a little earlier, though never before the last dig could have ended.
class DigCheck {
public:
    void start(Pos pos, Seconds now) {
        digging_ = pos;
        started_ = now;
    }

    /// Whether a dig that takes so long may end now.
    [[nodiscard]] bool finish(Pos pos, Seconds duration, Seconds now) {
        const Seconds ends = std::max(started_ - longest_delay, last_ended_) + duration * leeway;
        if (std::exchange(digging_, std::nullopt) != pos || ends > now) return false;
        last_ended_ = ends;
        return true;
    }

private:
    static constexpr Seconds longest_delay = 1;
    static constexpr double leeway = 0.9;

    std::optional<Pos> digging_;
    Seconds started_ = 0, last_ended_ = 0;
};

}  // namespace ostwyn
