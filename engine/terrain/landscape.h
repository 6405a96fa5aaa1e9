#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/noise.h"
#include "engine/map/chunk.h"

namespace ostwyn::terrain {

/// No ground lies lower or higher.
inline constexpr int lowest_ground = -22, highest_ground = 72;

enum class Cover { grassland, jungle, desert, sand, gravel };

/// The land at one x and z. The defaults stand for any column as it is seen from deep below.
struct Column {
    /// The y of the topmost ground.
    int height = highest_ground;
    Cover cover = Cover::grassland;
    /// Cells of earth or sand over the rock.
    int soil_depth = 0;
    /// The highest y that a cave may reach: the surface itself where caves have their entrances.
    int cave_ceiling = highest_ground;
};

/// The lie of the land, as a function of the seed and the place.
class Landscape {
public:
    explicit Landscape(std::uint64_t seed);

    int height(int x, int z) const;
    Column column(int x, int z) const;
    /// No ground under this area is higher. Much cheaper than asking every column.
    int height_bound(const Area& area) const;
    /// From 0 in open meadows to 1 in the thick of a wood.
    double woodedness(int x, int z) const;

private:
    Cover cover(int x, int z, int height) const;

    std::uint64_t seed_;
    Noise land_, swell_, highlands_, peaks_, climate_, beaches_, patches_, woods_;
};

/// The columns under a chunk.
class Columns {
public:
    Columns(const Landscape& landscape, const Area& area);

    const Column& under(Pos pos) const {
        return columns_[pos.x - area_.min.x + chunk_edge * (pos.z - area_.min.z)];
    }

private:
    Area area_;
    std::vector<Column> columns_;
};

}  // namespace ostwyn::terrain
