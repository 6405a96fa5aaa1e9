#include "engine/core/sparse_grid.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.h"
#include "engine/core/text.h"

namespace ostwyn {
namespace {

TEST(SparseGrid, AgreesWithAMapWhilePagesComeAndGo) {
    SparseGrid<int, 1> grid;
    std::map<Pos, int> expected;
    Random random(1);
    // Wide enough that pages far apart share the places where lookups are remembered.
    const auto any_place = [&] {
        return Pos{random.between(-9, 8), random.between(-9, 8), random.between(-9, 8)};
    };

    for (int turn = 0; turn < 20000; ++turn) {
        if (const Pos pos = any_place(); random.one_in(4)) {
            ASSERT_EQ(++grid[pos], ++expected[pos]);
        } else {
            grid.erase(pos);
            expected.erase(pos);
        }
        const Pos asked = any_place();
        ASSERT_EQ(grid.contains(asked), expected.contains(asked));
        ASSERT_EQ(grid.size(), expected.size());
    }
}

template <int edge_bits>
void expect_visits_in_areas() {
    SparseGrid<int, edge_bits> grid;
    std::map<Pos, int> expected;
    Random random(2);
    for (int i = 0; i < 300; ++i) {
        const Pos pos{random.between(-20, 20), random.between(-20, 20), random.between(-20, 20)};
        grid[pos] = i;
        expected[pos] = i;
    }

    const Area areas[] = {
        {{-3, -3, -3}, {3, 3, 3}},              // across pages, about the origin
        {{-20, -20, -20}, {20, 20, 20}},        // all of it
        {{-1000, -5, -1000}, {1000, 5, 1000}},  // more pages than there are
        {{4, 4, 4}, {4, 4, 4}},                 // one cell
        {{5, 0, 0}, {4, 0, 0}},                 // empty
    };
    for (const Area& area : areas) {
        std::map<Pos, int> visited, wanted;
        grid.for_each_in(area, [&](Pos pos, int value) { EXPECT_TRUE(visited.emplace(pos, value).second); });
        for (const auto& [pos, value] : expected)
            if (area.contains(pos)) wanted.emplace(pos, value);
        EXPECT_EQ(visited, wanted) << pos_text(area.min) << " to " << pos_text(area.max);
    }
}

TEST(SparseGrid, VisitsWhatLiesInAnArea) {
    expect_visits_in_areas<2>();
    // Pages of more than one word of slots.
    expect_visits_in_areas<3>();
}

}  // namespace
}  // namespace ostwyn
