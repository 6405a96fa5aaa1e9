/*
 * Takes random values at whole-number lattice points and blends smoothly between them. Both forms
 * of `at` hand a sampler to the octave sum, which calls it with a seed and a frequency for each
 * octave. The flat form reads one lattice layer, at y 0; the other blends the layers below and
 * above the point. No state changes between calls, so the same seed, shape and place give the same
 * result.
 */
#include "engine/core/noise.h"

#include "engine/core/hash.h"

namespace ostwyn {
namespace {

/// A coordinate as the lattice line below it and the eased way from there to the next.
struct Between {
    explicit Between(double coordinate) {
        const double below = std::floor(coordinate), way = coordinate - below;
        line = static_cast<int>(below);
        // Smoothstep: level at both ends, so no crease shows at lattice lines. Coordinate -0.25
        // gives line -1, way 0.75 and weight 0.84375.
        weight = way * way * (3 - 2 * way);
    }

    double blend(double low, double high) const { return low + (high - low) * weight; }

    int line;
    double weight;
};

double on_layer(std::uint64_t seed, const Between& x, int y, const Between& z) {
    const auto corner = [&](int east, int north) {
        return fraction_of(hash_at(seed, {x.line + east, y, z.line + north})) * 2 - 1;
    };
    return z.blend(x.blend(corner(0, 0), corner(1, 0)), x.blend(corner(0, 1), corner(1, 1)));
}

double sum_of_octaves(std::uint64_t seed, const NoiseShape& shape, auto octave_value) {
    double sum = 0, weight = 1, frequency = 1 / shape.scale;
    for (int octave = 0; octave < shape.octaves; ++octave) {
        sum += weight * octave_value(seed, frequency);
        // A new seed keeps octaves from repeating one another's pattern.
        seed = scrambled(seed + 1);
        weight *= shape.persistence;
        frequency *= 2;
    }
    return sum;
}

}  // namespace

Noise::Noise(std::uint64_t world_seed, NoiseShape shape)
    : seed_(derived_seed(world_seed, shape.seed_offset)), shape_(shape) {}

double Noise::at(double x, double z) const {
    return sum_of_octaves(seed_, shape_, [&](std::uint64_t seed, double frequency) {
        return on_layer(seed, Between(x * frequency), 0, Between(z * frequency));
    });
}

double Noise::at(Vec3 point) const {
    return sum_of_octaves(seed_, shape_, [&](std::uint64_t seed, double frequency) {
        const Between x(point.x * frequency), y(point.y * frequency), z(point.z * frequency);
        return y.blend(on_layer(seed, x, y.line, z), on_layer(seed, x, y.line + 1, z));
    });
}

}  // namespace ostwyn
