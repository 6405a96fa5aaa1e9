#pragma once

#include <cstdint>

namespace ostwyn {

inline constexpr double step_seconds = 0.05;
inline constexpr double day_seconds = 1200;

/// The world's time. It runs only while the server does, and is saved with the world.
class Clock {
public:
    /// Server steps since the world began.
    std::int64_t steps() const { return steps_; }
    /// Seconds since the world began.
    double game_time() const { return static_cast<double>(steps_) * step_seconds; }

    /// The fraction of the day: 0 is midnight and 0.5 noon.
    double time_of_day() const { return time_of_day_; }
    void set_time_of_day(double fraction);

    /// The light under open sky: 15 from 0.25 to 0.75, 2 from 0.81 to 0.19, with ramps between.
    int daylight() const;

    void step();
    void restore(std::int64_t steps, double time_of_day);

private:
    std::int64_t steps_ = 0;
    double time_of_day_ = 0.3;
};

}  // namespace ostwyn
