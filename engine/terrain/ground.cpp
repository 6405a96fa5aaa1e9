/*
 * Fills a chunk with its first materials, from the heights of its columns or as flat cobble, and
 * puts gravel pockets and lava caverns into it. The pockets replace plain stone alone, so the
 * ground must be laid before them. Pockets and caverns are each a `Blob` placed wholly inside the
 * chunk, so none has to be continued in a neighbouring one.
 */
#include "engine/terrain/ground.h"

#include <algorithm>
#include <array>

#include "engine/terrain/terrain.h"

namespace ostwyn::terrain {
namespace {

constexpr int lowest_desert_stone = -8;
constexpr int gravel_pockets_per_chunk = 20;
constexpr int highest_lava = -64;

KindId material_at(int y, const Column& column, const Materials& materials) {
    if (y > column.height) return y <= sea_level ? materials.water : air_id;
    // With a height of 10, a soil depth of 3 and the default cover, stone goes up to 7, dirt fills
    // 8 and 9, and grass lies at 10.
    if (y <= column.height - column.soil_depth)
        return column.cover == Cover::desert && y >= lowest_desert_stone ? materials.desert_stone
                                                                         : materials.stone;
    switch (column.cover) {
        case Cover::desert: return materials.desert_sand;
        case Cover::sand: return materials.sand;
        case Cover::gravel: return materials.gravel;
        default: return y == column.height ? materials.grass : materials.dirt;
    }
}

std::array<Cell, block_volume> ground_in(Pos block, const Columns& columns, const Materials& materials) {
    std::array<Cell, block_volume> cells;
    for (int index = 0; index < block_volume; ++index) {
        const Pos pos = cell_in_block(block, index);
        cells[index].kind = material_at(pos.y, columns.under(pos), materials);
    }
    return cells;
}

/// An ellipsoid of cells.
struct Blob {
    Pos centre, radii;

    /// One of these radii, somewhere wholly inside the room.
    static Blob inside(const Area& room, Pos radii, Random& random) {
        Blob blob{.radii = radii};
        // Keeps the bounds within the room: between cells 0 and 39, a radius of 17 allows a centre
        // from 17 to 22. The room must be at least twice the radius and one cell wide.
        for (const Axis axis : {Axis::x, Axis::y, Axis::z})
            blob.centre[axis] = random.between(room.min[axis] + radii[axis], room.max[axis] - radii[axis]);
        return blob;
    }

    Area bounds() const { return {centre - radii, centre + radii}; }
    bool contains(Pos pos) const {
        const Vec3 way = (pos - centre).centre();
        // A cell exactly one radius away is outside, so a radius of 3 gives five cells along an
        // axis.
        return Vec3{way.x / radii.x, way.y / radii.y, way.z / radii.z}.length() < 1;
    }
};

void add_lava_cavern(Draft& draft, const Blob& basin, const Materials& materials) {
    const Blob cavern{basin.centre, basin.radii - Pos{2, 2, 2}};
    for (const Pos pos : basin.bounds()) {
        // With the centre at -100, lava lies at -102 and below. Down there the shell between basin
        // and cavern is made stone, which closes any tunnel that would drain it; higher up the
        // shell stays as it was.
        const bool is_submerged = pos.y < basin.centre.y - 1;
        if (cavern.contains(pos))
            draft.set(pos, {is_submerged ? materials.lava : air_id});
        else if (is_submerged && basin.contains(pos))
            draft.set(pos, {materials.stone});
    }
}

}  // namespace

void lay_ground(Draft& draft, const Columns& columns, const Materials& materials) {
    const Area blocks = blocks_of(draft.area());
    for (const Pos lowest_block : Area{blocks.min, {blocks.max.x, blocks.min.y, blocks.max.z}}) {
        // Only the blocks between plain stone and plain air need working out cell by cell.
        int stone_up_to = lowest_desert_stone - 1, air_above = sea_level;
        for (int index = 0; index < block_edge * block_edge; ++index) {
            const Column& column = columns.under(cell_in_block(lowest_block, index));
            // Starts from -9 because desert stone may begin at -8: where the rock goes up to 5 in
            // every column, blocks are still filled whole only as far as -9.
            stone_up_to = std::min(stone_up_to, column.height - column.soil_depth);
            air_above = std::max(air_above, column.height);
        }
        for (Pos block = lowest_block; block.y <= blocks.max.y; ++block.y) {
            const Area cells = cells_of_block(block);
            if (cells.max.y <= stone_up_to)
                draft.block(block).fill({materials.stone});
            else if (cells.min.y <= air_above)
                draft.block(block).set_cells(ground_in(block, columns, materials));
        }
    }
}

void lay_flat_ground(Draft& draft, const Materials& materials) {
    std::array<Cell, block_volume> surface;
    // The first `block_edge * block_edge` cells of a block are one horizontal layer, which
    // `lay_ground` relies on too.
    std::fill_n(surface.begin(), block_edge * block_edge, Cell{materials.cobble});
    for (const Pos block : blocks_of(draft.area())) {
        if (block.y < 0) draft.block(block).fill({materials.cobble});
        if (block.y == 0) draft.block(block).set_cells(surface);
    }
}

void add_gravel_pockets(Draft& draft, const Materials& materials, Random& random) {
    for (int i = 0; i < gravel_pockets_per_chunk; ++i) {
        const Pos radii{random.between(3, 5), random.between(2, 3), random.between(3, 5)};
        const Blob pocket = Blob::inside(draft.area(), radii, random);
        for (const Pos pos : pocket.bounds())
            if (pocket.contains(pos)) draft.replace(pos, materials.stone, {materials.gravel});
    }
}

void add_lava_caverns(Draft& draft, const Materials& materials, Random& random) {
    // At most one in each eighth of the chunk, so that no cavern cuts into another's basin.
    constexpr int edge = chunk_edge / 2;
    for (const Pos eighth : Area{{0, 0, 0}, {1, 1, 1}}) {
        const Pos corner = draft.area().min + eighth * edge;
        const Area room{corner, corner + Pos{1, 1, 1} * (edge - 1)};
        // The whole eighth has to lie at or below -64. The widest basin takes 35 cells, so an
        // eighth must be no narrower.
        if (room.max.y > highest_lava || !random.one_in(4)) continue;
        const Pos radii{random.between(9, 17), random.between(7, 9), random.between(9, 17)};
        add_lava_cavern(draft, Blob::inside(room, radii, random), materials);
    }
}

}  // namespace ostwyn::terrain
