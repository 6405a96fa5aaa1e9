/*
 * Decides where trees and jungle grass stand and grows them into a chunk. Each plot answers from
 * the seed, the land and the caves whether it bears a tree, and every tree carries a seed of its
 * own for its shape. Chunks that share a tree can therefore each grow it alike without exchanging
 * anything. This holds only while no random draw depends on what a draft contains.
 */
#include "engine/terrain/vegetation.h"

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/terrain/terrain.h"

namespace ostwyn::terrain {
namespace {

using Species = Tree::Species;

/// The land is divided into square plots of at most one tree.
constexpr int plot_edge = 5;
constexpr double meadow_tree_share = 0.015, wood_tree_share = 0.5, jungle_tree_share = 0.65;
constexpr int trees_per_apple_tree = 4, leaves_per_apple = 7, cells_per_jungle_grass = 5;

// Rounds down, so that -1 falls on plot -1; integer division would put it on plot 0.
int plot_of(int coordinate) {
    return static_cast<int>(std::floor(static_cast<double>(coordinate) / plot_edge));
}

/// A rounded, ragged crown. Every leaf is near enough to the trunk not to decay.
void grow_crown(Draft& draft, Pos top, int radius, KindId leaves, KindId fruit, Random& random) {
    for (const Pos offset : Area{{-radius, -1, -radius}, {radius, 2, radius}}) {
        // Drawn anew for each cell, which makes the edge ragged.
        const double reach = radius + 0.3 + 0.8 * random.fraction();
        const bool bears_fruit = offset.y == -1 && random.one_in(leaves_per_apple);
        // Height is scaled with the radius, a layer counting 1.1 at radius 2 and 1.65 at radius 3,
        // so that the same four layers round off either crown. Leaves replace only air and so
        // spare trunks and ground.
        if (offset.centre().with_y(offset.y * 0.55 * radius).length() < reach)
            draft.replace(top + offset, air_id, {bears_fruit ? fruit : leaves});
    }
}

void grow(Draft& draft, const Tree& tree, const Materials& materials) {
    Random random(tree.seed);
    const bool is_jungle = tree.species == Species::jungle;
    const KindId wood = is_jungle ? materials.jungle_tree : materials.tree;
    const KindId leaves = is_jungle ? materials.jungle_leaves : materials.leaves;
    // A jungle trunk's top is at most 13 above its foot, and the crown adds 2, which makes the 15
    // of `tallest_tree`.
    const Pos top = tree.foot.above(is_jungle ? random.between(7, tallest_tree - 2) : random.between(3, 5));

    draft.replace(tree.foot.below(), materials.grass, {materials.dirt});
    // Set outright, so a trunk also cuts through leaves that an earlier tree left there.
    for (const Pos pos : Area{tree.foot, top}) draft.set(pos, {wood});
    // Other species bear leaves as their fruit, which keeps the crown code the same for all.
    const KindId fruit = tree.species == Species::apple ? materials.apple : leaves;
    grow_crown(draft, top, is_jungle ? widest_crown : 2, leaves, fruit, random);
    if (is_jungle && random.one_in(2)) grow_crown(draft, top.below(4), 1, leaves, leaves, random);
}

}  // namespace

// Keeps references, so the landscape and the caves must outlive this object.
Vegetation::Vegetation(std::uint64_t seed, const Landscape& landscape, const Caves& caves)
    : tree_seed_(derived_seed(seed, 21)),
      grass_seed_(derived_seed(seed, 22)),
      landscape_(landscape),
      caves_(caves) {}

// The order of the draws is part of the world: changing it moves or reshapes trees.
std::optional<Tree> Vegetation::tree_on_plot(int plot_x, int plot_z) const {
    Random random(hash_at(tree_seed_, {plot_x, 0, plot_z}));
    // The plot's last row and column stay free, so that no two trunks touch.
    const int x = plot_x * plot_edge + random.between(0, plot_edge - 2);
    // Plot 2 puts a trunk at 10 to 13 and leaves 14 free; plot -1 uses -5 to -2.
    const int z = plot_z * plot_edge + random.between(0, plot_edge - 2);
    const Column column = landscape_.column(x, z);
    const bool is_jungle = column.cover == Cover::jungle;
    if (column.height <= sea_level || (!is_jungle && column.cover != Cover::grassland)) return std::nullopt;

    // A woodedness of 0.5 gives a share of 0.2575, about one plot in four.
    const double share = is_jungle
                             ? jungle_tree_share
                             : std::lerp(meadow_tree_share, wood_tree_share, landscape_.woodedness(x, z));
    if (random.fraction() >= share || caves_.opens_at(x, z, column)) return std::nullopt;
    const Species species = is_jungle                             ? Species::jungle
                            : random.one_in(trees_per_apple_tree) ? Species::apple
                                                                  : Species::plain;
    return Tree{species, {x, column.height + 1, z}, random.bits()};
}

std::vector<Tree> Vegetation::trees_near(const Area& area) const {
    // Widened by a crown on each side: an area from x 0 to 10 asks for -3 to 13, which is plots -1
    // to 2.
    const Area plots{{plot_of(area.min.x - widest_crown), 0, plot_of(area.min.z - widest_crown)},
                     {plot_of(area.max.x + widest_crown), 0, plot_of(area.max.z + widest_crown)}};
    std::vector<Tree> trees;
    // Where crowns overlap, the earlier tree keeps the cell, so neighbouring chunks must meet the
    // trees in the same order.
    for (const Pos plot : plots)
        if (const auto tree = tree_on_plot(plot.x, plot.z)) trees.push_back(*tree);
    return trees;
}

void Vegetation::plant(Draft& draft, const Columns& columns, const Materials& materials) const {
    const Area& area = draft.area();
    // Trees and grass grow only above the sea's level, so lower chunks have none.
    if (area.max.y < sea_level) return;
    for (const Tree& tree : trees_near(area)) grow(draft, tree, materials);

    // Walks one layer to visit each column once, then moves the copied position to just above the
    // ground, which may lie in another chunk.
    for (Pos pos : Area{area.min, {area.max.x, area.min.y, area.max.z}}) {
        const Column& column = columns.under(pos);
        pos.y = column.height + 1;
        if (column.cover == Cover::jungle && hash_at(grass_seed_, pos) % cells_per_jungle_grass == 0 &&
            !caves_.opens_at(pos.x, pos.z, column))
            draft.replace(pos, air_id, {materials.jungle_grass});
    }
}

}  // namespace ostwyn::terrain
