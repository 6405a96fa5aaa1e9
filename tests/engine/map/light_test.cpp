/*
 * Compares the light that the map keeps with a slow and simple calculation over the same cells.
 * Random edits, blocks that leave and return, and a chunk lit outside the map each end in that
 * comparison. Edits leave light to be mended, so mend_light has to run before stored light is
 * read. The random numbers start from a fixed seed, which makes a failing round repeatable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "engine/map/chunk.h"
#include "tests/engine/map/test_map.h"

namespace ostwyn {
namespace {

/// The light of an area under open sky, worked out the plainest way: every cell takes from its neighbours
/// until nothing changes.
class PlainLight {
public:
    // Levels start at zero and can only rise from pass to pass, since a cell's due light never
    // falls when its neighbours get brighter. They are bounded too, so the loop ends.
    PlainLight(const TestMap& world, const Area& area) : area_(area), levels_(area.volume()) {
        for (bool changed = true; changed;) {
            changed = false;
            for (const Pos upwards : area) {
                // Turns the walk upside down: with y from -16 to 31, -16 becomes 31. Sunlight then
                // falls through a whole open column in one pass, because the cell above has been
                // updated already.
                const Pos pos{upwards.x, area.max.y + area.min.y - upwards.y, upwards.z};
                const Levels due = due_at(pos, world.items.traits()[world.map.cell(pos).kind]);
                changed |= std::exchange(levels_[index(pos)], due) != due;
            }
        }
    }

    PackedLight at(Pos pos) const { return pack_light(levels_[index(pos)].sun, levels_[index(pos)].node); }

private:
    struct Levels {
        int sun = 0, node = 0;

        bool operator==(const Levels&) const = default;
    };

    // z varies fastest, then y, then x. In an area of 32 by 48 by 32 cells, one step up in y moves
    // the index by 32.
    std::size_t index(Pos pos) const {
        const Pos offset = pos - area_.min, size = area_.size();
        return (offset.x * size.y + offset.y) * size.z + offset.z;
    }

    Levels due_at(Pos pos, const KindTraits& kind) const {
        Levels due{0, kind.light};
        // An opaque cell shows just the light it gives off: a furnace keeps 8 however bright its
        // surroundings are.
        if (!kind.light_passes) return due;
        for (const Pos way : face_directions) {
            if (!area_.contains(pos + way)) continue;
            const Levels other = levels_[index(pos + way)];
            // Light loses one level per step. A dark neighbour would give -1, which loses against
            // the 0 that due starts from.
            due = {std::max(due.sun, other.sun - 1), std::max(due.node, other.node - 1)};
        }
        // Full sunlight falls without loss, but not into leaves, which pass light and not sunlight
        // and so get 14 from a sunlit cell above. The top layer must be tested first, as the cell
        // above it has no index.
        if (kind.sunlight_passes && (pos.y == area_.max.y || levels_[index(pos.above())].sun == 15))
            due.sun = 15;
        return due;
    }

    Area area_;
    std::vector<Levels> levels_;
};

struct Light : testing::Test, TestMap {
    // The same region in blocks and in cells, 16 cells to a block. Being static, it can be handed
    // to the base class before the fixture's own members exist.
    static constexpr Area blocks{{-1, -1, -1}, {0, 1, 0}}, cells{{-16, -16, -16}, {15, 31, 15}};

    Light() : TestMap(blocks) {}

    void edit_at_random() {
        constexpr std::string_view names[] = {"air",   "air",    "stone", "stone",
                                              "glass", "leaves", "torch", "furnace"};
        const auto anywhere = [&] {
            // Read anew at each call, so a test may narrow the area. As it stands it reaches two
            // cells past the loaded blocks on the sides, where writes have no effect.
            const auto [low, high] = edited;
            return Pos{random.between(low.x, high.x), random.between(low.y, high.y),
                       random.between(low.z, high.z)};
        };
        const auto any_name = [&] { return names[random.between(0, 7)]; };
        const Pos corner = anywhere(), other = anywhere();
        // One in four edits fills a box and one in four a flat layer a single cell high, which
        // makes roofs that cut off the sun. The rest set up to 30 scattered cells.
        switch (random.between(0, 3)) {
            case 0: fill(Area::between(corner, other), any_name()); break;
            case 1: fill(Area::between(corner, {other.x, corner.y, other.z}), any_name()); break;
            default:
                for (int i = random.between(1, 30); i > 0; --i) map.set(anywhere(), any_name());
        }
    }

    testing::AssertionResult is_right_in(const Area& area) {
        // The area must be loaded, since each block is used without a check.
        map.mend_light();
        const PlainLight plain(*this, area);
        for (const Pos pos : area)
            if (const int stored = map.find_block(block_of(pos))->light(index_in_block(pos));
                stored != plain.at(pos))
                return testing::AssertionFailure()
                       << concat(pos, " holds ", stored, " and not ", plain.at(pos));
        return testing::AssertionSuccess();
    }

    // Takes a block position, not a cell. Light is mended first so that the copy holds settled
    // levels, and the copy is made before the erase, which ends the life of the block it reads
    // from. Metadata and timers are not copied.
    std::unique_ptr<Block> unload(Pos pos) {
        map.mend_light();
        const Block& block = *map.find_block(pos);
        auto stored = std::make_unique<Block>();
        for (int index = 0; index < block_volume; ++index) stored->set(index, block.get(index));
        stored->set_lights(block.lights());
        map.erase_block(pos);
        return stored;
    }

    Random random{7};
    /// The top layer stays as it is: nothing tells what lies above it.
    Area edited{{-18, -16, -18}, {17, 30, 17}};
};

TEST_F(Light, FollowsTheTimeOfDayWhereItComesFromTheSun) {
    map.set({0, 0, 0}, "furnace");
    for (const double time : {0.5, 0.78, 0.0}) {
        clock.set_time_of_day(time);
        EXPECT_EQ(map.light({-12, 5, 0}), clock.daylight());
        // The furnace gives 8, so the cell beside it gets 7. The brighter of that and the daylight
        // counts, and lamp light does not fade with the hour.
        EXPECT_EQ(map.light({1, 0, 0}), std::max(7, clock.daylight()));
        EXPECT_EQ(map.light({0, 0, 0}), 8);
        EXPECT_EQ(map.light({0, -1, 0}), 0);
    }
}

TEST_F(Light, StaysRightThroughRandomEdits) {
    for (int round = 0; round < 80; ++round) {
        // Up to three edits pile up before one mending, so their effects have to be sorted out
        // together.
        for (int i = random.between(1, 3); i > 0; --i) edit_at_random();
        ASSERT_TRUE(is_right_in(cells)) << "in round " << round;
    }
}

TEST_F(Light, IsMendedWhenBlocksReturnToChangedNeighbours) {
    // In a shaft, since stored light is trusted next to cells that are not loaded.
    edited = {{-15, -15, -15}, {14, 30, 14}};
    fill(cells, "stone");
    load_blocks({{-1, 2, -1}, {0, 2, 0}});
    // Clears a shaft with walls one cell thick and opens it at y 31 to the sunlit blocks above.
    // Later edits stop at y 30 and leave that opening alone.
    fill({edited.min, edited.max.above()}, "air");

    for (int round = 0; round < 60; ++round) {
        // The two blocks differ in z, -1 against 0, so they are never the same one.
        const Pos first{random.between(-1, 0), random.between(-1, 1), -1};
        const Pos second{random.between(-1, 0), random.between(-1, 1), 0};
        auto first_stored = unload(first), second_stored = unload(second);
        // The edits change just the blocks still loaded, so the stored light of the two that
        // return no longer fits their neighbours.
        for (int i = 0; i < 3; ++i) edit_at_random();
        map.mend_light();
        map.insert_block(first, std::move(first_stored));
        // Even rounds mend between the two returns, odd rounds mend both at once.
        if (round % 2 == 0) map.mend_light();
        map.insert_block(second, std::move(second_stored));
        ASSERT_TRUE(is_right_in(cells)) << "in round " << round;
    }
}

TEST_F(Light, ReportsEachChangedBlockOnceAndNoneThatReturnsUnchanged) {
    std::vector<Pos> reported;
    map.watch([&](const Map::Change& change) {
        if (change.what == Map::Change::What::light) reported.push_back(change.block);
    });
    // Both stones shade the cells below them down to y 0, across two blocks. Two edits touch the
    // same blocks, yet each block is reported once.
    map.set({8, 20, 8}, "stone");
    map.set({9, 20, 8}, "stone");
    map.mend_light();
    EXPECT_THAT(reported, testing::UnorderedElementsAre(Pos{0, 1, 0}, Pos{0, 0, 0}));

    // The torch gives 13 and stands three cells from the next block, where 10 arrives. That block
    // returns first, while the torch is still missing, and has to keep the light it was stored
    // with.
    map.set({2, 5, 2}, "torch");
    auto with_torch = unload({0, 0, 0}), beside_it = unload({-1, 0, 0});
    // Unloading mends the light and so reports the torch itself, which is not what is tested here.
    reported.clear();
    map.insert_block({-1, 0, 0}, std::move(beside_it));
    map.mend_light();
    map.insert_block({0, 0, 0}, std::move(with_torch));
    map.mend_light();
    EXPECT_THAT(reported, testing::IsEmpty());
}

TEST_F(Light, OfANewChunkIsRightBeforeItEntersTheMap) {
    Chunk chunk{.area = cells_of_chunk({0, 0, 0}),
                .under_open_sky = std::vector(chunk_edge * chunk_edge, true)};
    load_blocks(blocks_of(chunk.area));
    for (int i = 0; i < 20; ++i) edit_at_random();
    // Has to be worked out while the cells are still in the map, before the loop below unloads
    // them.
    const PlainLight plain(*this, chunk.area);
    for (const Pos pos : blocks_of(chunk.area)) {
        chunk.blocks.push_back(unload(pos));
        // Puts back the light of a new block, so that a right result can come from light_chunk
        // alone.
        chunk.blocks.back()->set_lights(Block().lights());
    }

    light_chunk(chunk, items.traits());
    // The blocks were added in the order of blocks_of, and the iterator moves along in that same
    // order.
    auto lit = chunk.blocks.begin();
    for (const Pos block : blocks_of(chunk.area)) {
        for (const Pos pos : cells_of_block(block))
            ASSERT_EQ((*lit)->light(index_in_block(pos)), plain.at(pos)) << pos_text(pos);
        ++lit;
    }
}

TEST(Chunks, TileTheWorld) {
    // Chunk 0 runs from -32 to 47, which is 80 cells, and chunk -1 from -112 to -33. The pairs are
    // the cells on either side of these borders.
    for (const auto& [cell, chunk] :
         {std::pair{-113, -2}, {-112, -1}, {-33, -1}, {-32, 0}, {47, 0}, {48, 1}}) {
        EXPECT_EQ(chunk_of({cell, 0, cell}), (Pos{chunk, 0, chunk}));
        EXPECT_TRUE(cells_of_chunk({chunk, 0, chunk}).contains({cell, 0, cell}));
    }
}

}  // namespace
}  // namespace ostwyn
