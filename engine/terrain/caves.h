#pragma once

#include <cstdint>

#include "engine/core/noise.h"
#include "engine/terrain/draft.h"
#include "engine/terrain/landscape.h"

namespace ostwyn::terrain {

/// Winding tunnels. A noise is near zero on a rippling sheet, and a tunnel runs where the sheets of two
/// noises cross.
class Caves {
public:
    explicit Caves(std::uint64_t seed);

    void carve(Draft& draft, const Columns& columns) const;
    /// Whether a cave has taken away the topmost ground of a column.
    bool opens_at(int x, int z, const Column& column) const;

private:
    /// Both noises at a point of the coarse lattice between whose points they are interpolated.
    Vec2 sample(Pos lattice_point) const;

    Noise first_, second_;
};

}  // namespace ostwyn::terrain
