/*
 * Counts server steps and keeps the time of day as a fraction from 0 up to but not including 1,
 * from which the daylight is worked out.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <cmath>

namespace ostwyn {
namespace {

constexpr int night_light = 2, day_light = 15;
constexpr double dawn_begins = 0.19, dawn_ends = 0.25;

}  // namespace

void Clock::set_time_of_day(double fraction) {
    if (!std::isfinite(fraction)) return;
    // Wraps in both directions: 1.25 and -0.75 both become 0.25.
    time_of_day_ = fraction - std::floor(fraction);
    if (time_of_day_ >= 1) time_of_day_ = 0;  // a tiny negative fraction rounds up to 1
}

int Clock::daylight() const {
    // Evening mirrors morning: 0.77 counts as 0.23, which is two thirds up the ramp and gives 2 +
    // 9 = 11.
    const double from_midnight = std::min(time_of_day_, 1 - time_of_day_);
    const double risen = std::clamp((from_midnight - dawn_begins) / (dawn_ends - dawn_begins), 0.0, 1.0);
    return night_light + static_cast<int>(std::lround(risen * (day_light - night_light)));
}

void Clock::step() {
    ++steps_;
    set_time_of_day(time_of_day_ + step_seconds / day_seconds);
}

void Clock::restore(std::int64_t steps, double time_of_day) {
    steps_ = steps;
    set_time_of_day(time_of_day);
}

}  // namespace ostwyn
