/*
 * Grows the two kinds of tree into a voxel buffer: first the trunk, then a crown around its top.
 * One generator, seeded by the caller, serves all draws of a tree, so adding, dropping or
 * reordering a draw changes the trees that existing seeds give.
 */
#include "mods/default/trees.h"

#include <set>

namespace ostwyn::default_ {
namespace {

struct Crown {
    /// Around the trunk's top.
    Area leaf_box;
    /// Cubes of 2 by 2 by 2 leaves, strewn over the box.
    int clumps;
};

// The box bounds the tree: a trunk of 5 has its top 4 above the base, and 2 more make the reach of
// 6 stated in the header.
constexpr Crown plain_crown{{{-2, -1, -2}, {2, 2, 2}}, 8};
constexpr Crown jungle_crown{{{-3, -2, -3}, {3, 2, 3}}, 30};

bool is_air(const VoxelBuffer& cells, Pos pos) {
    return cells.contains(pos) && cells[pos].kind == air_id;
}

/// Gives the trunk's top.
Pos raise_trunk(VoxelBuffer& cells, Pos base, int height, KindId trunk) {
    // Written without the air check, as the sapling still occupies this cell. Cells higher up must
    // be air, so an obstacle leaves a gap in the trunk.
    if (cells.contains(base)) cells[base] = {trunk};
    for (int up = 1; up < height; ++up)
        if (is_air(cells, base.above(up))) cells[base.above(up)] = {trunk};
    return base.above(height - 1);
}

void spread_crown(VoxelBuffer& cells, Pos top, const Crown& crown, Random& random, auto next_leaf) {
    // A set, so a cell covered by several clumps gets a single leaf and at most one draw for an
    // apple.
    std::set<Pos> mask;
    const auto mark = [&](const Area& offsets) {
        for (const Pos offset : offsets) mask.insert(offset);
    };
    mark(Area::around({}, 1));
    const auto [low, high] = crown.leaf_box;
    for (int clump = 0; clump < crown.clumps; ++clump) {
        // The upper bound is one less because the cube extends 1 beyond its corner: with a high of
        // 2 the corner is at most 1.
        const Pos corner{random.between(low.x, high.x - 1), random.between(low.y, high.y - 1),
                         random.between(low.z, high.z - 1)};
        mark({corner, corner + Pos{1, 1, 1}});
    }

    for (const Pos offset : mask) {
        const Pos pos = top + offset;
        // Trunk cells are neither air nor ignore, so the crown grows around the trunk.
        if (cells.contains(pos) && (cells[pos].kind == air_id || cells[pos].kind == ignore_id))
            cells[pos] = {next_leaf()};
    }
}

}  // namespace

void grow_tree(const Items& items, VoxelBuffer& cells, Pos base, bool is_apple_tree, int seed) {
    const KindId leaves = items.kind("default:leaves").id, apple = items.kind("default:apple").id;
    Random random(seed);
    const Pos top = raise_trunk(cells, base, random.between(4, 5), items.kind("default:tree").id);
    // About one crown cell in ten becomes an apple. Other trees skip this draw altogether.
    spread_crown(cells, top, plain_crown, random,
                 [&] { return is_apple_tree && random.between(1, 100) <= 10 ? apple : leaves; });
}

void grow_jungletree(const Items& items, VoxelBuffer& cells, Pos base, int seed) {
    const KindId trunk = items.kind("default:jungletree").id, leaves = items.kind("default:jungleleaves").id;
    Random random(seed);
    for (const Pos column : Area{base + Pos{-1, 0, -1}, base + Pos{1, 0, 1}}) {
        // Leaves out about a third of the nine columns, for an uneven foot.
        if (random.one_in(3)) continue;
        // Where the ground is one lower, the root starts there and its upper cell stays open.
        const Pos root = is_air(cells, column.below()) ? column.below() : column;
        if (is_air(cells, root)) cells[root] = {trunk};
    }
    const Pos top = raise_trunk(cells, base, random.between(8, 12), trunk);
    spread_crown(cells, top, jungle_crown, random, [&] { return leaves; });
}

}  // namespace ostwyn::default_
