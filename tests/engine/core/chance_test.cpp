/*
 * Checks that random draws spread evenly and that noise is continuous, unscaled and dependent on
 * both seed and offset. Fixed seeds make the results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/noise.h"
#include "engine/core/random.h"

namespace ostwyn {
namespace {

TEST(Random, DrawsEvenlyWithBothEndsIncluded) {
    Random random(1);
    std::map<int, int> drawn;
    for (int i = 0; i < 5000; ++i) ++drawn[random.between(-2, 2)];
    // The size is read before the loop below, since operator[] would add a missing number to the
    // map.
    EXPECT_EQ(drawn.size(), 5U);
    for (int number = -2; number <= 2; ++number) EXPECT_NEAR(drawn[number], 1000, 100);
    EXPECT_NE(random.between(INT32_MIN, INT32_MAX), random.between(INT32_MIN, INT32_MAX));
}

TEST(Noise, OctavesAddUpWithoutRescalingAndWithoutJumps) {
    const Noise noise(1, {.octaves = 3, .persistence = 0.6});
    double least = 0, greatest = 0;
    for (int x = -30000; x < 30000; ++x) {
        const double value = noise.at(x, x / 3.0);
        ASSERT_NEAR(value, noise.at(x + 1, x / 3.0), 0.12) << x;
        least = std::min(least, value);
        greatest = std::max(greatest, value);
    }
    // Octaves of strength 1, 0.6 and 0.36 add up to 1.96, the far end of 1.6 ± 0.36; noise
    // rescaled to 1 would miss the near end, 1.24.
    EXPECT_NEAR(least, -1.6, 0.36);
    EXPECT_NEAR(greatest, 1.6, 0.36);
}

TEST(Noise, SeedAndOffsetEachGiveAnotherField) {
    const auto value = [](int seed, int offset) {
        return Noise(seed, {.seed_offset = offset}).at({5, -6, 7});
    };
    EXPECT_NE(value(1, 2), value(1, 3));
    EXPECT_NE(value(1, 2), value(2, 2));
    // Both pairs sum to 3, so merely adding seed and offset would fail here.
    EXPECT_NE(value(1, 2), value(2, 1));
}

}  // namespace
}  // namespace ostwyn
