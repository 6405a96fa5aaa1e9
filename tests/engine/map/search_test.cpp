/*
 * Tests searches by name and group, the search for the nearest match, and lines of sight on a map
 * loaded from -32 to 31. The area search is compared with a plain walk, the others with results
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "tests/engine/map/test_map.h"

namespace ostwyn {
namespace {

struct Searches : testing::Test, TestMap {};

TEST_F(Searches, FindAllThatAWalkOverTheAreaFinds) {
    Random random(1);
    const auto anywhere = [&] {
        // Reaches past the loaded cells, so some writes are lost and some areas are partly
        // unloaded.
        return Pos{random.between(-36, 36), random.between(-36, 36), random.between(-36, 36)};
    };
    for (int i = 0; i < 2000; ++i) map.set(anywhere(), i % 2 == 0 ? "torch" : "furnace");

    for (int i = 0; i < 30; ++i) {
        const Area area = Area::around(anywhere(), random.between(0, 14));
        std::vector<Pos> walked;
        for (const Pos pos : area)
            if (map.name(pos) == "torch" || map.kind(pos).group("cracky") > 0) walked.push_back(pos);
        // The vectors are compared in order, so matches must come in the order of the walk.
        EXPECT_EQ(map.find_all(area, {"torch", "group:cracky"}), walked);
    }
}

TEST_F(Searches, FindTheNearestOtherCell) {
    for (const Pos pos : {Pos{0, 10, 0}, {-6, 16, 6}, {9, 10, 0}}) map.set(pos, "torch");
    // The radius counts the largest offset along an axis. From {0, 10, 0} the torch at {-6, 16, 6}
    // is 6 away, and the torch at the start itself does not count.
    const struct {
        Pos from;
        int radius;
        std::string name;
        std::optional<Pos> found;
    } cases[] = {
        {{0, 10, 0}, 5, "torch", std::nullopt},
        {{0, 10, 0}, 6, "torch", Pos{-6, 16, 6}},
        {{5, 10, 0}, 1'000'000'000, "torch", Pos{9, 10, 0}},
        {{3, 5, 3}, 20, "group:cracky", Pos{3, -1, 3}},
        {{28, 5, 0}, 3, "ignore", std::nullopt},
        {{28, 5, 0}, 9, "ignore", Pos{32, 5, 0}},
        {{0, 5, 0}, 0, "air", std::nullopt},
    };
    for (const auto& [from, radius, name, found] : cases)
        EXPECT_EQ(map.find_near(from, radius, {name}), found) << name << " within " << radius;
}

TEST_F(Searches, SightIsBlockedByWalkableNodesAtTheSampledPoints) {
    map.set({3, 5, 0}, "glass");
    map.set({3, 6, 0}, "torch");
    EXPECT_FALSE(map.line_of_sight({0, 5, 0}, {8, 5, 0}));
    // Steps of two sample x 0, 2, 4, 6 and 8 and pass over the glass at 3.
    EXPECT_TRUE(map.line_of_sight({0, 5, 0}, {8, 5, 0}, 2));
    EXPECT_TRUE(map.line_of_sight({0, 6, 0}, {8, 6, 0}));
    EXPECT_TRUE(map.line_of_sight({0, 5, 0}, {0, 5, 0}));
    // An endless line is refused and not walked.
    EXPECT_FALSE(map.line_of_sight({0, 6, 0}, {INFINITY, 6, 0}));
}

}  // namespace
}  // namespace ostwyn
