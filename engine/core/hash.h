#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace ostwyn {

/// Stirs the bits so that each one of the result depends on all of them (the finisher of SplitMix64).
constexpr std::uint64_t scrambled(std::uint64_t bits) {
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9U;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EBU;
    return bits ^ bits >> 31;
}

/// A seed of its own for each purpose.
constexpr std::uint64_t derived_seed(std::uint64_t seed, std::int64_t purpose) {
    return scrambled(scrambled(seed) + static_cast<std::uint64_t>(purpose + 1) * 0x9E3779B97F4A7C15U);
}

/// Random bits that depend on the seed and the place alone.
constexpr std::uint64_t hash_at(std::uint64_t seed, Pos pos) {
    return scrambled(seed + static_cast<std::uint64_t>(pos.x) * 0xD1B54A32D192ED03U +
                     static_cast<std::uint64_t>(pos.y) * 0xABC98388FB8FAC03U +
                     static_cast<std::uint64_t>(pos.z) * 0x8CB92BA72F3D8DD7U);
}

/// Random bits as a number from 0, included, to 1, excluded.
constexpr double fraction_of(std::uint64_t bits) {
    return static_cast<double>(bits >> 11) * 0x1p-53;
}

}  // namespace ostwyn
