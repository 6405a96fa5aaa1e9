/*
 * Checks the light level at times of day around dawn and dusk, and the length of a day counted in
 * steps.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

namespace ostwyn {
namespace {

TEST(Clock, DaylightRampsAtDawnAndDusk) {
    // Times outside 0 to 1 wrap round: -0.5 is read as 0.5 and gives full light.
    const std::pair<double, int> cases[] = {{0, 2},     {0.19, 2}, {0.21, 6}, {0.25, 15},
                                            {0.75, 15}, {0.79, 6}, {0.81, 2}, {-0.5, 15}};
    Clock clock;
    for (const auto& [time, light] : cases) {
        clock.set_time_of_day(time);
        EXPECT_EQ(clock.daylight(), light) << time;
    }
}

TEST(Clock, ADayLastsTwentyMinutes) {
    Clock clock;
    while (clock.game_time() < 20 * 60) clock.step();
    // A full day brings the clock back to its starting 0.3. The tolerance is about a microsecond
    // of game time, so the steps must add up without drift.
    EXPECT_NEAR(clock.time_of_day(), 0.3, 1e-9);
}

}  // namespace
}  // namespace ostwyn
