/*
 * Checks that writing many cells at once leaves the map as writing them one by one does. Two
 * villages built alike get the same change, one cell by cell and the other in bulk, and are then
 * compared cell by cell along with the order in which flags were lost. The other tests cover areas
 * beyond the loaded world and voxel buffers, which are read, changed and written back without
 * callbacks.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "tests/engine/map/test_map.h"

namespace ostwyn {
namespace {

/// Nodes with callbacks, metadata and timers, strewn over whole and partly covered blocks.
struct Village : TestMap {
    Village() {
        // The callbacks hold this, so a village has to stay where it was constructed.
        items.register_node("chest",
                            {.on_construct = [this](Pos pos) { map.meta(pos).set_text("made", "yes"); }});
        items.register_node("flag",
                            {.after_destruct = [this](Pos pos, const Node&) { flags_lost.push_back(pos); }});
        for (const Pos spot : {Pos{1, 2, 3}, {-5, -5, -5}, {17, 0, 2}, {25, 0, 2}}) {
            map.set(spot, "chest");
            map.set(spot.above(), "flag");
            // The cell below has metadata and a timer but no callbacks, so a bulk write that looks
            // just for kinds with callbacks would miss it.
            map.meta(spot.below()).set_text("note", "buried");
            map.start_timer(spot.below(), 5);
        }
    }

    /// Everything that can be seen of a cell.
    auto state(Pos pos) {
        // The cell must be loaded, as its block is used without a check. Metadata without texts
        // counts the same as none.
        const Metadata* meta = map.find_meta(pos);
        return std::tuple(map.cell(pos), map.light(pos), meta ? meta->texts().size() : 0,
                          map.find_block(block_of(pos))->timers.contains(index_in_block(pos)));
    }

    std::vector<Pos> flags_lost;
};

TEST(BulkWrites, GiveWhatSingleWritesGive) {
    // The large area covers some blocks wholly and others in part, and its z runs to 40 although
    // loading ends at 31. The small one holds a chest, its flag and the buried note.
    const Area large{{-18, -17, -20}, {19, 16, 40}}, small = Area::around({1, 2, 3}, 1);
    const struct {
        Area area;
        std::string_view search, name;
    } cases[] = {{large, "", "air"},        {large, "", "stone"},        {large, "", "leaves"},
                 {small, "", "furnace"},    {small, "", "chest"},        {large, "stone", "glass"},
                 {large, "flag", "torch"},  {large, "chest", "stone"},   {small, "air", "chest"},
                 {large, "stone", "stone"}, {large, "unheard:of", "air"}};
    for (const auto& [area, search, name] : cases) {
        SCOPED_TRACE(concat(search, " to ", name));
        Village bulk, single;
        std::int64_t count = 0;
        for (const Pos pos : area) {
            // The name is read just before the write, so a change made by an earlier step of the
            // walk is seen. Cells that are not loaded read as ignore and do not add to the count.
            if (!search.empty() && single.map.name(pos) != search) continue;
            single.map.set(pos, name, 1);
            ++count;
        }
        if (search.empty())
            bulk.map.fill(area, bulk.map.make_node(name, 1));
        else
            EXPECT_EQ(bulk.map.replace(area, search, bulk.map.make_node(name, 1)), count);

        EXPECT_EQ(bulk.flags_lost, single.flags_lost);
        for (const Pos pos : Area{{-32, -32, -32}, {31, 31, 31}})
            ASSERT_EQ(bulk.state(pos), single.state(pos)) << pos_text(pos);
    }
}

TEST(BulkWrites, ClipAnAreaFarLargerThanTheWorld) {
    TestMap world;
    // The corners fit in 32 bits, but a side of about four billion cells does not, so the area has
    // to be clipped before its size is worked out.
    const Area vast = Area::around({}, 2'000'000'000);
    // Loaded are 64 cells along each axis, and stone fills the lower 32 layers.
    EXPECT_EQ(world.map.replace(vast, "stone", world.map.make_node("glass")), 64 * 64 * 32);
    world.fill(vast, "air");
    EXPECT_TRUE(world.map.find_all(vast, {"glass"}).empty());
}

TEST(BulkWrites, OfVoxelsRunNoCallbackAndKeepTheMetadataOfUnchangedKinds) {
    Village village;
    Map& map = village.map;
    const Pos turned{1, 2, 3}, replaced{17, 0, 2}, skipped{25, 0, 2}, unloaded{33, 0, 0};
    VoxelBuffer buffer = map.read_voxels({{0, -1, 0}, {33, 4, 4}});
    EXPECT_EQ(buffer[unloaded].kind, ignore_id);
    // The kind stays chest and just param2 changes, so the metadata must survive the write.
    buffer[turned].param2 = 3;
    buffer[replaced] = buffer[replaced.above()] = buffer[unloaded] = Cell{air_id};
    // Ignore in a buffer means that the map keeps the cell it has, here the chest with its
    // metadata.
    buffer[skipped] = Cell{ignore_id};
    map.write_voxels(buffer);

    EXPECT_EQ(map.node(turned), map.make_node("chest", 3));
    EXPECT_NE(map.find_meta(turned), nullptr);
    EXPECT_EQ(map.name(replaced.above()), "air");
    EXPECT_EQ(map.find_meta(replaced), nullptr);
    EXPECT_EQ(map.name(skipped), "chest");
    EXPECT_NE(map.find_meta(skipped), nullptr);
    // The flag above the replaced chest is gone, yet its after_destruct has not run.
    EXPECT_TRUE(village.flags_lost.empty());
}

}  // namespace
}  // namespace ostwyn
