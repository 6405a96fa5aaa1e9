#include "engine/core/sparse_grid.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.h"

namespace ostwyn {
namespace {

TEST(SparseGrid, AgreesWithAMapWhilePagesComeAndGo) {
    SparseGrid<int, 1> grid;
    std::map<Pos, int> expected;
    Random random(1);
    const auto any_place = [&] {
        return Pos{random.between(-2, 1), random.between(-2, 1), random.between(-2, 1)};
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

}  // namespace
}  // namespace ostwyn
