/*
 * Runs the same writes on packed cells and on a plain vector and expects the same content, counts
 * and search results. Random single writes come first, then the fill of a box, and at last one
 * kind everywhere, which has to shrink the storage to a single cell.
 */
#include "engine/map/packed_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/map/block.h"

namespace ostwyn {
namespace {

// Both ends are included and the indices rise, which the packed search has to match.
std::vector<int> indices_of_kinds_1_and_2(const std::vector<Cell>& cells, int first, int last) {
    std::vector<int> indices;
    for (int index = first; index <= last; ++index)
        if (cells[index].kind == 1 || cells[index].kind == 2) indices.push_back(index);
    return indices;
}

TEST(PackedCells, AgreeWithAPlainArrayHoweverVariedTheyGet) {
    KindSet wanted;
    wanted.insert(1);
    wanted.insert(2);
    // A roomy palette, one that fills with what is no longer there, and more than any palette holds.
    for (const auto& [places, highest_param2] :
         {std::pair{block_volume, 3}, {50, 255}, {block_volume, 255}}) {
        Random random(1);
        PackedCells packed;
        std::vector<Cell> plain(block_volume);
        for (int turn = 0; turn < 3000; ++turn) {
            // The first row allows 4 kinds times 4 values, 16 different cells. The second allows
            // 1024 but holds at most 50 at a time, so entries of overwritten cells pile up.
            const int index = random.between(0, places - 1);
            plain[index] = {static_cast<KindId>(random.between(0, 3)), 0,
                            static_cast<std::uint8_t>(random.between(0, highest_param2))};
            packed.set(index, plain[index]);
        }

        int changes = 0;
        for (const Pos pos : Area{{2, 0, 1}, {9, 4, 3}})
            changes += std::exchange(plain[index_in_block(pos)], Cell{2}) != Cell{2};
        // The box measures 8 by 5 by 3, and just the cells that were different count as changes.
        EXPECT_EQ(packed.fill(index_in_block({2, 0, 1}), {8, 5, 3}, Cell{2}), changes);

        ASSERT_EQ(packed.unpacked(), plain);
        EXPECT_EQ(packed.indices_of(wanted, 7, 4000), indices_of_kinds_1_and_2(plain, 7, 4000));
        for (const auto held : packed.kinds())
            EXPECT_EQ(held.count, std::ranges::count(plain, held.kind, &Cell::kind));

        for (int index = 0; index < block_volume; ++index) packed.set(index, Cell{3});
        EXPECT_EQ(packed.unpacked(), std::vector{Cell{3}});
    }
}

}  // namespace
}  // namespace ostwyn
