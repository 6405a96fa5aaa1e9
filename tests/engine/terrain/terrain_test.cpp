/*
 * Generates terrain from fixed seeds and searches it for nodes, light and ores. World generates a
 * chunk when one of its cells is first looked at and keeps it, so wide searches and looks at
 * neighbouring cells share the same chunks. Chunks are generated one by one, which is why several
 * tests look across their borders. The ore tests use flat ground, where the expected shares can be
 * worked out.
 */
#include "engine/terrain/terrain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/terrain/draft.h"

namespace ostwyn {
namespace {

/// Terrain whose chunks are generated as they are looked at.
class World {
public:
    // Nodes, their aliases and the ores are all registered before prepare(), which comes last.
    explicit World(std::uint64_t seed, bool flat = false, const std::vector<Ore>& ores = {})
        : terrain(items, seed, flat) {
        for (const auto& name :
             split("stone dirt dirt_with_grass sand gravel desert_sand desert_stone cobble "
                   "water_source lava_source tree leaves apple jungletree jungleleaves "
                   "junglegrass ore")) {
            items.register_node(name, {});
            items.register_alias("mapgen_" + name, name);
        }
        for (const Ore& ore : ores) terrain.add_ore(ore);
        terrain.prepare();
    }

    // The reference stays valid while further chunks are generated, because a std::map does not
    // move its entries.
    const Block& block(Pos pos) {
        const auto [entry, is_new] = chunks_.try_emplace(chunk_of(pos));
        if (is_new) entry->second = terrain.generate(entry->first);
        return terrain::Draft(entry->second).block(block_of(pos));
    }
    Cell cell(Pos pos) { return block(pos).get(index_in_block(pos)); }
    const std::string& name(Pos pos) { return items.kind(cell(pos).kind).name; }
    // Sunlight lies above the lowest four bits: a light of 0xF3 gives 15.
    int sunlight(Pos pos) { return block(pos).light(index_in_block(pos)) >> 4; }

    // Goes block by block and skips a block that holds none of the wanted kind, which keeps wide
    // searches affordable. The order of the result depends on the area alone, so lists from two
    // worlds can be compared directly.
    std::vector<Pos> find(const std::string& kind, const Area& area) {
        const KindSet wanted = items.kinds({kind});
        std::vector<Pos> found;
        for (const Pos block_pos : blocks_of(area)) {
            const Area cells = cells_of_block(block_pos).overlap(area);
            const Block& searched = block(cells.min);
            if (!searched.holds_any(wanted)) continue;
            for (const Pos pos : cells)
                if (wanted.contains(searched.get(index_in_block(pos)).kind)) found.push_back(pos);
        }
        return found;
    }
    bool is_near(Pos pos, const std::string& kind, int radius) {
        return !find(kind, Area::around(pos, radius)).empty();
    }

    // Declared before the terrain, which is constructed from it.
    Items items;
    Terrain terrain;

private:
    std::map<Pos, Chunk> chunks_;
};

// A square around the origin with both ends included: a reach of 300 gives 601 by 601 columns.
constexpr Area homeland(int lowest, int highest, int reach = 300) {
    return {{-reach, lowest, -reach}, {reach, highest, reach}};
}

TEST(Terrain, EveryLandscapeLiesNearTheOrigin) {
    const std::pair<const char*, Area> features[] = {{"apple", homeland(2, 47)},
                                                     {"jungletree", homeland(2, 47)},
                                                     {"junglegrass", homeland(2, 47)},
                                                     {"desert_sand", homeland(1, 29)},
                                                     {"gravel", homeland(2, 47)},
                                                     {"sand", homeland(1, 1)},
                                                     {"dirt_with_grass", homeland(27, 47)},
                                                     {"air", homeland(-20, -20)},
                                                     {"lava_source", homeland(-190, -64, 80)}};
    for (const int seed : {1, 2}) {
        World world(seed);
        for (const auto& [kind, area] : features)
            EXPECT_FALSE(world.find(kind, area).empty()) << kind << seed;
        // Two limits from above: no desert sand from height 30 up, and no water from height 2 up.
        EXPECT_TRUE(world.find("desert_sand", homeland(30, 47)).empty());
        EXPECT_TRUE(world.find("water_source", homeland(2, 47)).empty());
        // Some grass at height 1 must touch water, so not every shore is a beach.
        EXPECT_TRUE(std::ranges::any_of(world.find("dirt_with_grass", homeland(1, 1)),
                                        [&](Pos shore) { return world.is_near(shore, "water_source", 1); }));
    }
}

TEST(Terrain, CavesDrainNeitherSeaNorLava) {
    World world(1);
    const std::pair<const char*, Area> lakes[] = {{"water_source", homeland(-32, 1)},
                                                  {"lava_source", homeland(-190, -33, 80)}};
    // Air is allowed above a liquid only. Beside or below it, air would mean that a cave has cut
    // into the lake.
    for (const auto& [liquid, area] : lakes)
        for (const Pos pos : world.find(liquid, area))
            for (const Pos way : face_directions)
                ASSERT_TRUE(way.y > 0 || world.name(pos + way) != "air") << pos_text(pos);
}

TEST(Terrain, TreesAreWholeAcrossChunkBorders) {
    World world(2);
    int beside_border = 0, through_ceiling = 0;
    for (const auto& [wood, leaves] : {std::pair{"tree", "leaves"}, {"jungletree", "jungleleaves"}}) {
        for (const Pos trunk : world.find(wood, homeland(2, 70))) {
            // A trunk stands on more trunk or on dirt, so none hangs in the air where a chunk
            // ends.
            ASSERT_TRUE(world.name(trunk.below()) == wood || world.name(trunk.below()) == "dirt")
                << pos_text(trunk);
            // Counts the trunk cells whose lower neighbour belongs to another chunk.
            through_ceiling += chunk_of(trunk) != chunk_of(trunk.below());
            // Only the topmost cell of a trunk gets past this line. None of the 27 cells around it
            // may be air, even where they spread over several chunks.
            if (world.name(trunk.above()) == wood) continue;
            beside_border += chunks_of(Area::around(trunk, 1)).volume() > 1;
            for (const Pos pos : Area::around(trunk, 1)) ASSERT_NE(world.name(pos), "air") << pos_text(pos);
        }
        for (const Pos leaf : world.find(leaves, homeland(2, 70, 100)))
            ASSERT_TRUE(world.is_near(leaf, wood, 3)) << pos_text(leaf);
    }
    // Without trees on the borders the checks above would prove nothing about them.
    EXPECT_GT(beside_border, 0);
    EXPECT_GT(through_ceiling, 0);
}

TEST(Terrain, ANewPlayerStandsOnSunlitGrassNearTheOrigin) {
    for (int seed = 1; seed <= 30; ++seed) {
        World world(seed);
        const Pos feet = world.terrain.spawn_cell();
        EXPECT_EQ(world.name(feet.below()), "dirt_with_grass") << seed;
        EXPECT_EQ(world.sunlight(feet), 15) << seed;
        EXPECT_LT(feet.centre().length(), 400) << seed;
    }
}

TEST(Terrain, AChunkDependsOnItsSeedAndPlaceAlone) {
    const std::vector<Ore> ores = {{"ore", "stone", 512, 8, 3}};
    World world(1, false, ores), same(1, false, ores), other(2, false, ores);
    // Another place is looked at first, to show that the order of generation does not matter.
    same.cell({80, 0, 0});
    const Area area = cells_of_chunk({});
    EXPECT_EQ(world.find("ore", area), same.find("ore", area));
    EXPECT_NE(world.find("ore", area), other.find("ore", area));
    EXPECT_NE(world.terrain.generate({0, 9, 0}).seed, world.terrain.generate({9, 9, 0}).seed);
}

TEST(Terrain, FlatGroundIsCobbleUnderOpenSky) {
    World world(1, true);
    // The search reaches up to 50, but the count equals the cells from -40 to 0, as the ground
    // ends at 0.
    EXPECT_EQ(std::ssize(world.find("cobble", homeland(-40, 50, 10))), homeland(-40, 0, 10).volume());
    EXPECT_EQ(world.sunlight(world.terrain.spawn_cell()), 15);
}

TEST(Ores, KeepToTheirHostHeightsAndScarcity) {
    // The second ore names a node that is not registered, and must not disturb the first.
    World world(1, true,
                {{.ore = "ore",
                  .host = "cobble",
                  .scarcity = 512,
                  .per_cluster = 8,
                  .size = 3,
                  .lowest = -60,
                  .highest = 20,
                  .param2 = 128},
                 {.ore = "unknown", .host = "cobble"}});
    const auto found = world.find("ore", homeland(-100, 40, 60));
    // Eight cells in 512 are a share of 0.015625, or about 13,955 of the 893,101 cells from -60 to
    // 0. The search goes beyond these heights on both sides, so that stray ore would be found too.
    EXPECT_NEAR(static_cast<double>(found.size()) / homeland(-60, 0, 60).volume(), 8.0 / 512, 0.001);
    for (const Pos pos : found)
        ASSERT_TRUE(pos.y >= -60 && pos.y <= 0 && world.cell(pos).param2 == 128) << pos_text(pos);
}

TEST(Ores, TheDensestCoverAlmostAllInTheirOrderAndMayBeMirrored) {
    // The first ore is mirrored, so its heights 3 to 4 also stand for -4 to -3, where there is
    // cobble to replace. The second turns ore into air at -3, which works only if it comes after
    // the first.
    World world(1, true, {{"ore", "cobble", 1, 5, 2, 3, 4, true}, {"air", "ore", 1, 5, 2, -3, -3}});
    const auto share = [&](const char* kind, int y) {
        // A reach of 20 gives a layer of 41 by 41 cells.
        return world.find(kind, homeland(y, y, 20)).size() / (41.0 * 41);
    };
    EXPECT_EQ(share("cobble", -2), 1);
    EXPECT_GT(share("air", -3), 0.95);
    EXPECT_GT(share("ore", -4), 0.95);
    EXPECT_EQ(share("cobble", -5), 1);
}

}  // namespace
}  // namespace ostwyn
