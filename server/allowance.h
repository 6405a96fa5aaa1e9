#pragma once

#include <algorithm>

#include "server/peer.h"

namespace ostwyn {

/// Something that may be spent at a steady rate. What is not spent is saved up for a while, because messages
/// that were sent evenly can arrive all at once.
class Allowance {
public:
    Allowance(double per_second, Seconds saved_for)
        : per_second_(per_second), most_(per_second * saved_for), left_(most_) {}

    /// False, and nothing is spent, when there is not that much.
    [[nodiscard]] bool spend(double amount, Seconds now) {
        left_ = std::min(most_, left_ + std::max(0.0, now - counted_at_) * per_second_);
        counted_at_ = now;
        if (amount > left_) return false;
        left_ -= amount;
        return true;
    }
    /// Leaves nothing, so that what was saved up has to be earned again.
    void use_up(Seconds now) {
        left_ = 0;
        counted_at_ = std::max(counted_at_, now);
    }
    /// Whether it has saved up all it can by then, and so is no different from a new one.
    bool is_full(Seconds now) const {
        return left_ + std::max(0.0, now - counted_at_) * per_second_ >= most_;
    }

private:
    double per_second_, most_, left_;
    Seconds counted_at_ = 0;
};

}  // namespace ostwyn
