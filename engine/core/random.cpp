/*
 * Steps a counter by an odd constant and scrambles it, so all draws follow from the seed and their
 * order.
 */
#include "engine/core/random.h"

#include "engine/core/hash.h"

namespace ostwyn {

Random::Random(std::uint64_t seed) : state_(scrambled(seed)) {}

std::uint64_t Random::bits() {
    return scrambled(state_ += 0x9E3779B97F4A7C15U);
}

int Random::between(int low, int high) {
    if (high <= low) return low;
    // Widened first, since the full int range has 2^32 choices.
    const auto choices = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(bits() % choices));
}

double Random::fraction() {
    return fraction_of(bits());
}

}  // namespace ostwyn
