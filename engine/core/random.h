#pragma once

#include <cstdint>
#include <iterator>

namespace ostwyn {

/// A seeded generator that gives the same numbers on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t bits();
    /// A whole number from `low` to `high`, both included.
    int between(int low, int high);
    /// From 0, included, to 1, excluded.
    double fraction();
    bool one_in(int chance) { return between(1, chance) == 1; }

    /// One element of a list that is not empty.
    const auto& pick(const auto& list) {
        return *std::next(std::begin(list), between(0, static_cast<int>(std::size(list)) - 1));
    }

private:
    std::uint64_t state_;
};

}  // namespace ostwyn
