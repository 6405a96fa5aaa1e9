/*
 * Checks how points map to cells, how areas and boxes meet, and how the 24 facings and the yaw
 * turn directions. Cells are centred on whole numbers, so a point is rounded to find its cell, and
 * the facing tests use this to compare turned directions exactly.
 */
#include "engine/core/geometry.h"

#include <gtest/gtest.h>

#include "engine/core/facing.h"

namespace ostwyn {
namespace {

Pos turned(Pos direction, int facing) {
    // A box of no size at the direction's tip is turned, and its corner is rounded back to a cell,
    // which absorbs small floating-point errors.
    return cell_of(turned_by_facing({direction.centre(), direction.centre()}, facing).min);
}

TEST(Geometry, HalvesRoundUpAndWildPointsLieOutsideTheWorld) {
    // Rounding works as floor(x + 0.5): 0.5 gives 1, -0.5 gives 0 and -0.51 gives -1.
    EXPECT_EQ(cell_of({0.5, -0.5, -0.51}), (Pos{1, 0, -1}));
    for (const double wild : {1e300, -HUGE_VAL, std::nan("")})
        EXPECT_FALSE(whole_world.contains(cell_of({0, wild, 0}))) << wild;
    EXPECT_GT(Area::between(cell_of({1e30, 1e30, 1e30}), cell_of({-1e30, -1e30, -1e30})).volume(),
              whole_world.volume());
}

TEST(Geometry, AreasAreWalkedWithXOutermost) {
    std::vector<Pos> walked;
    for (const Pos pos : Area::between({1, 0, 1}, {0, 0, 0})) walked.push_back(pos);
    EXPECT_EQ(walked, (std::vector<Pos>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}}));

    const Area nowhere = Area::around({}, 1).overlap(Area::around({0, 5, 0}, 1));
    EXPECT_TRUE(nowhere.begin() == nowhere.end());
}

TEST(Geometry, BoxesThatTouchDoNotOverlap) {
    EXPECT_FALSE(full_cell.overlaps(full_cell.shifted({1, 0, 0})));
    EXPECT_TRUE(full_cell.overlaps(full_cell.shifted({0.99, 0, -0.99})));
    // The y lies within the box's height, so only 3 along x and 4 along z count, which makes 5.
    EXPECT_EQ(full_cell.distance_to({3.5, 0.2, -4.5}), 5);
}

TEST(Facing, RotationTurnsTheBackAndAxisDirectionTipsTheTop) {
    for (int rotation = 0; rotation < 4; ++rotation) {
        EXPECT_EQ(turned({0, 0, 1}, rotation), facing_direction(rotation));
        // Neither height nor a small sideways error may change the facing found.
        EXPECT_EQ(facing_of(facing_direction(rotation).centre() + Vec3{0.3, 5, -0.3}), rotation);
    }
    constexpr Pos tops[] = {{0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (int facing = 0; facing < 24; ++facing)
        EXPECT_EQ(turned({0, 1, 0}, facing), tops[facing / 4]) << facing;
    // This is a half turn about the z axis: x changes sign while the back keeps pointing to +z.
    EXPECT_EQ(turned({1, 0, 1}, upside_down_facing), (Pos{-1, 0, 1}));
}

TEST(Facing, YawTurnsFromPlusZTowardsMinusX) {
    EXPECT_EQ(cell_of(yaw_direction(pi / 2)), (Pos{-1, 0, 0}));
    for (const double yaw : {0.0, 1.0, -2.5}) EXPECT_NEAR(yaw_of(yaw_direction(yaw) * 3), yaw, 1e-12);
}

}  // namespace
}  // namespace ostwyn
