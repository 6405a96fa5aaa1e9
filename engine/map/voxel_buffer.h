#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/map/node.h"

namespace ostwyn {

/// A copy of a box of cells, for changing many at once. `Map::read_voxels` makes one and `write_voxels` puts
/// it back.
class VoxelBuffer {
public:
    explicit VoxelBuffer(const Area& area, Cell everywhere = {})
        : area_(area), cells_(static_cast<std::size_t>(area.volume()), everywhere) {}

    const Area& area() const { return area_; }
    bool contains(Pos pos) const { return area_.contains(pos); }

    /// The position must lie in the area.
    Cell& operator[](Pos pos) { return cells_[index(pos)]; }
    const Cell& operator[](Pos pos) const { return cells_[index(pos)]; }

    bool operator==(const VoxelBuffer&) const = default;

private:
    /// As in a block, x runs fastest, then z, then y.
    std::size_t index(Pos pos) const {
        const Pos offset = pos - area_.min, size = area_.size();
        return (static_cast<std::size_t>(offset.y) * size.z + offset.z) * size.x + offset.x;
    }

    Area area_;
    std::vector<Cell> cells_;
};

}  // namespace ostwyn
