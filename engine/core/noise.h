#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace ostwyn {

struct NoiseShape {
    int seed_offset = 0;
    int octaves = 1;
    /// The weight of each octave against the one before it.
    double persistence = 0.5;
    /// Nodes between two independent values of the first octave.
    double scale = 100;
};

/// Value noise. Each octave spans -1 to 1 evenly, and octaves are summed without rescaling.
class Noise {
public:
    Noise(std::uint64_t world_seed, NoiseShape shape);

    double at(double x, double z) const;
    double at(Vec3 point) const;

private:
    std::uint64_t seed_;
    NoiseShape shape_;
};

}  // namespace ostwyn
