#pragma once

#include "engine/map/chunk.h"

namespace ostwyn::terrain {

/// The cells of a chunk in the making. Outside the chunk they read as "ignore" and writes do nothing, so
/// whatever straddles a border is simply drawn whole in both chunks.
class Draft {
public:
    explicit Draft(Chunk& chunk) : chunk_(chunk), first_block_(block_of(chunk.area.min)) {}

    const Area& area() const { return chunk_.area; }

    Block& block(Pos block_pos) const {
        constexpr int edge = chunk_edge / block_edge;
        const Pos offset = block_pos - first_block_;
        return *chunk_.blocks[(offset.x * edge + offset.y) * edge + offset.z];
    }

    KindId kind(Pos pos) const {
        return area().contains(pos) ? block(block_of(pos)).get(index_in_block(pos)).kind : ignore_id;
    }
    void set(Pos pos, Cell cell) {
        if (area().contains(pos)) block(block_of(pos)).set(index_in_block(pos), cell);
    }
    void replace(Pos pos, KindId former, Cell cell) {
        if (kind(pos) == former) set(pos, cell);
    }

private:
    Chunk& chunk_;
    Pos first_block_;
};

}  // namespace ostwyn::terrain
