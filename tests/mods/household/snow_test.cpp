/*
 * Checks where snow lies on generated ground and how the settings change that. Settings are made
 * before a game is first used, and stop() ends one game so that the next starts with new ones.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Snow : GameTest {
    Snow() : GameTest(only({"default", "snow", "snowdrifts"})) {}

    std::vector<int> snow_lines() {
        std::vector<int> lowest;
        for (const Ore& ore : engine().terrain.ores())
            if (ore.ore == "default:dirt_with_snow" || ore.ore == "air") lowest.push_back(ore.lowest);
        return lowest;
    }
};

TEST_F(Snow, CoversHighGroundAndGathersInAFewDrifts) {
    options.flat = false;
    configure("snow_altitude", "4");
    const Pos spawn = engine().terrain.spawn_cell();
    const Area chunk = cells_of_chunk(chunk_of(spawn));
    const Area high{{chunk.min.x, 4, chunk.min.z}, chunk.max}, low{chunk.min, {chunk.max.x, 3, chunk.max.z}};

    const int snowy = count_nodes(high, "default:dirt_with_snow");
    // The shares below need enough snow to mean anything. With 1000 snowy cells, fewer than 50 may
    // be bare grass, and 10 to 60 snowblocks are accepted.
    ASSERT_GT(snowy, 500);
    EXPECT_LT(count_nodes(high, "default:dirt_with_grass"), snowy / 20);
    EXPECT_NEAR(count_nodes(high, "default:snowblock"), snowy * 0.035, snowy * 0.025);
    EXPECT_EQ(count_nodes(low, "default:dirt_with_snow"), 0);
}

TEST_F(Snow, Settings) {
    configure("snow_altitude", "high");
    configure("log_mods", "no");
    // "high" is no number, so both layers fall back to a lowest level of 26.
    EXPECT_THAT(snow_lines(), ElementsAre(26, 26));
    EXPECT_THAT(logged(), Not(Contains("Quorril: [snow] loaded.")));

    stop();
    configure("generate_snow", "false");
    configure("log_mods", "true");
    EXPECT_THAT(snow_lines(), IsEmpty());
    EXPECT_THAT(logged(), Contains("Quorril: [snow] loaded."));
}

}  // namespace
}  // namespace ostwyn
