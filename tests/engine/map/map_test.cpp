/*
 * Exercises a map cell by cell: what a write stores, which callbacks run and in what order, what
 * is reported to watchers, and how metadata and timers live and end. The fixture notes the kind of
 * each reported change, and tests compare that list with what they did. Callbacks are registered
 * by the tests themselves and record what the map shows at the moment they run. Timers move on
 * just when a test passes steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/map/map_reader.h"
#include "tests/engine/map/test_map.h"

namespace ostwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using What = Map::Change::What;

struct MapCells : testing::Test, TestMap {
    MapCells() {
        // The base class has loaded its blocks by now, so the watcher does not hear of them.
        map.watch([this](const Map::Change& change) { changes.push_back(change.what); });
    }

    void pass_steps(int steps) {
        // Runs the timers of a single block, the one that holds here.
        for (int i = 0; i < steps; ++i) map.run_timers(block_of(here), step_seconds);
    }

    // Lies at the upper x and z edge of block {-1, 0, -2}, at 15, 3, 15 within it. One step along
    // x enters the next block, and negative coordinates test the rounding.
    const Pos here{-1, 3, -17};
    std::vector<What> changes;
    std::vector<std::string> calls;
};

TEST_F(MapCells, KeepAliasesUnknownKindsAndLevels) {
    items.register_alias("rock", "stone");
    items.register_node("snow", {.form = Form::levelled, .level = 7});
    const struct {
        std::string_view name;
        int param2;
        std::string_view stored_name;
        int stored_param2;
    } cases[] = {{"rock", 3, "stone", 3},
                 {"gone:thing", 0, "gone:thing", 0},
                 {"snow", 0, "snow", 7},
                 {"snow", 20, "snow", 20},
                 {"ignore", 0, "snow", 20}};
    // The rows write to one cell in turn. Snow without a level gets its 7 while a given 20 stays,
    // and writing ignore changes nothing, so the last row still finds the snow of the row before.
    for (const auto& row : cases) {
        map.set(here, row.name, row.param2);
        EXPECT_EQ(map.name(here), row.stored_name);
        EXPECT_EQ(map.node(here).param2, row.stored_param2) << row.name;
    }
}

TEST_F(MapCells, ThatAreNotLoadedReadAsIgnoreAndTakeNoWrites) {
    const Pos beyond_the_world{world_limit + 1, 0, 0}, erased{0, 20, 0};
    // This block also holds the cell at world_limit, which reads as air at the end of the test.
    // The cell just past the limit reads as ignore all the same, so a loaded block is not enough:
    // the position counts too.
    map.insert_block(block_of(beyond_the_world), std::make_unique<Block>());
    EXPECT_EQ(map.name(erased), "air");
    map.erase_block(block_of(erased));

    for (const Pos pos : {Pos{32, 0, 0}, beyond_the_world, erased}) {
        map.set(pos, "stone");
        fill({pos, pos}, "stone");
        // Metadata can be asked for where nothing is loaded, but what is written to it is not
        // kept.
        map.meta(pos).set_text("owner", "ann");
        map.start_timer(pos, 1);
        EXPECT_EQ(map.name(pos), "ignore");
        EXPECT_EQ(map.meta(pos).text("owner"), "");
        EXPECT_EQ(map.light(pos), std::nullopt);
    }
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_EQ(map.name({world_limit, 0, 0}), "air");
}

TEST_F(MapCells, LeaveTheirBlockAsOneCellOnceAllAreAlikeAgain) {
    map.set(here, "torch");
    // Mending here gives the block the torch's light, so there are levels to bring back to one
    // after the removal.
    map.mend_light();
    map.remove(here);
    map.mend_light();

    const Block& block = *map.find_block(block_of(here));
    EXPECT_TRUE(block.cells().is_uniform());
    // A single level stands for the whole block.
    EXPECT_EQ(block.lights().size(), 1U);
    EXPECT_FALSE(block.holds_any(items.kinds({"torch"})));
}

TEST_F(MapCells, RunTheirCallbacksWhenSetButNotWhenSwapped) {
    // Reads the map while the callback runs, so each entry shows which node and metadata are in
    // place at that moment.
    const auto note = [&](std::string_view call, Pos pos) {
        calls.push_back(concat(call, " ", map.name(pos), " ", map.meta(pos).text("owner")));
    };
    items.register_node(
        "chest",
        {.on_construct = [&](Pos pos) { note("construct", pos); },
         .on_destruct = [&](Pos pos) { note("destruct", pos); },
         .after_destruct = [&](Pos pos, const Node& former) { note("after " + former.name(), pos); }});
    map.set(here, "stone", 2);
    map.meta(here).set_text("owner", "ann");
    // A swap keeps param2 and metadata and calls nothing.
    map.swap(here, "chest");
    EXPECT_EQ(map.node(here).param2, 2);

    // Setting the same node again still runs the full sequence. The old chest has its metadata
    // during on_destruct, the new one is in place without it in after_destruct, and on_construct
    // comes last.
    map.set(here, "chest", 2);
    EXPECT_THAT(calls, ElementsAre("destruct chest ann", "after chest chest ", "construct chest "));
}

TEST_F(MapCells, SurviveCallbacksThatThrowOrRemoveEachOther) {
    items.register_node("lower", {.on_destruct = [&](Pos pos) { map.remove(pos.above()); }});
    items.register_node("upper", {.on_destruct = [&](Pos pos) { map.remove(pos.below()); }});
    items.register_node("faulty", {.on_construct = [](Pos) { throw std::runtime_error("no luck"); }});
    map.set(here, "lower");
    map.set(here.above(), "upper");

    // Destroying lower removes upper, whose callback removes lower again, and that circle has to
    // end. The write then goes through, and the error from on_construct is logged while the node
    // stays.
    map.set(here, "faulty");
    EXPECT_EQ(map.name(here), "faulty");
    EXPECT_EQ(map.name(here.above()), "air");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("no luck")));
}

TEST_F(MapCells, ReportOnlyWhatChanged) {
    map.set(here, "air");
    // Covers y -31 to -1, which is stone already, so nothing changes.
    fill(Area::around({0, -16, 0}, 15), "stone");
    map.meta(here).set_text("absent", "");
    map.mend_light();
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_EQ(map.find_meta(here), nullptr);
    map.finish_step();
    // Metadata that stayed empty is hidden from find_meta at once and is gone from the block after
    // the step is finished.
    EXPECT_THAT(map.find_block(block_of(here))->metadata, IsEmpty());

    Metadata& meta = map.meta(here);
    meta.set_number("fuel", 2.5);
    // The same number again is no change. The first fuel, the new list size and the loss of the
    // metadata make the three reports.
    meta.set_number("fuel", 2.5);
    meta.list("main").resize(1);
    // The cell was air before, but a set still removes its metadata.
    map.set(here, "air");
    // The reference outlives the metadata's place in the map: this write is not reported and does
    // not bring it back.
    meta.set_text("owner", "nobody any more");
    EXPECT_THAT(changes, ElementsAre(What::metadata, What::metadata, What::metadata));
    EXPECT_EQ(map.find_meta(here), nullptr);
}

TEST_F(MapCells, AreNotedWhileTheirContentChanges) {
    // The neighbour lies in the next block, so noting by whole blocks and by cells can be told
    // apart from noting too much.
    const Pos beside = here + Pos{1, 0, 0}, far_block{5, 0, 0};
    struct Case {
        std::string_view what;
        std::function<void()> change;
        std::vector<Area> changed, unchanged;
    };
    const Case cases[] = {
        {"a set", [&] { map.set(here, "stone"); }, {{here, here}}, {{beside, beside}}},
        {"a swap", [&] { map.swap(here, "glass"); }, {{here, here}}, {{beside, beside}}},
        {"a set to what was there", [&] { map.set(here, "air"); }, {}, {{here, here}}},
        {"metadata", [&] { map.meta(here).set_text("owner", "ann"); }, {}, {{here, here}}},
        {"a block filled",
         [&] { fill(cells_of_block(block_of(here)), "stone"); },
         {cells_of_block(block_of(here))},
         {cells_of_block(block_of(here) + Pos{1, 0, 0})}},
        {"a block loaded",
         [&] {
             // A loaded block counts as changed throughout, which is tested at its far corner,
             // {95, 15, 15}.
             load_blocks({far_block, far_block});
         },
         {{cells_of_block(far_block).max, cells_of_block(far_block).max}},
         {{here, here}}},
        {"a block unloaded",
         [&] { map.erase_block(block_of(here)); },
         {{cells_of_block(block_of(here)).min, cells_of_block(block_of(here)).min}},
         {cells_of_block(block_of(here) + Pos{0, 1, 0})}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The neighbour changes before noting starts and after it stops, and neither may show up
        // as a change.
        map.set(beside, "stone");
        map.start_noting_changes();
        test.change();
        map.stop_noting_changes();
        map.set(beside, "air");
        for (const Area& area : test.changed) EXPECT_TRUE(map.changed_since_noting(area));
        for (const Area& area : test.unchanged) EXPECT_FALSE(map.changed_since_noting(area));
        // Brings the map back for the next row: the far block gone, the block of here loaded and
        // its cell air.
        map.erase_block(far_block);
        if (!map.is_loaded(here)) load_blocks({block_of(here), block_of(here)});
        map.set(here, "air");
    }
}

TEST_F(MapCells, ReadThroughAReaderAsTheMapHoldsThem) {
    map.set(here, "furnace", 3);
    MapReader reader(map);
    EXPECT_TRUE(reader.read().empty());
    EXPECT_EQ(reader.node(here), map.node(here));
    EXPECT_EQ(reader.kind({0, 40, 0}).id, ignore_id);
    EXPECT_EQ(reader.kind({0, 0, 50000}).id, ignore_id);
    EXPECT_EQ(reader.cell(here + Pos{0, 16, 0}), map.cell(here + Pos{0, 16, 0}));
    // The box spans each position asked for, loaded or not: y 40 and z 50000 come from the two
    // reads that gave ignore.
    EXPECT_EQ(reader.read(), (Area{{-1, 0, -17}, {0, 40, 50000}}));
}

TEST_F(MapCells, GetTheirMetadataBackFromAStoredBlockOrACopy) {
    const ui::Screen screen{{8, 9}, {ui::carried_items({0, 5})}};
    Metadata original(items);
    original.set_node_screen(screen);
    original.list("main").resize(2);
    original.list("main").set(1, {"stone", 5});
    auto block = std::make_unique<Block>();
    (block->metadata[index_in_block(here)] = std::make_unique<Metadata>(items))->restore(original.to_value());
    // The metadata was restored before the map knew the block. The insert has to connect it, or
    // the edit below would go unreported.
    map.insert_block(block_of(here), std::move(block));
    // Assigning replaces the content, but the metadata must go on reporting to the map.
    map.meta(here.above()) = original;

    for (const Pos pos : {here, here.above()}) {
        EXPECT_EQ(map.meta(pos).node_screen(), screen);
        EXPECT_EQ(map.meta(pos).list("main").count("stone"), 5);
        changes.clear();
        Metadata copy = map.meta(pos);
        // A copy stands apart from the map, so this edit is not reported and the next line's is
        // the single change.
        copy.list("main").set(1, {});
        map.meta(pos).list("main").set(1, {});
        EXPECT_THAT(changes, ElementsAre(What::metadata));
    }
}

TEST_F(MapCells, FireTheirTimersOnTimeAndAgainWhenAsked) {
    int firings = 0;
    // Returning true starts the timer again for the same time. This one asks once and stops after
    // the second firing.
    items.register_node("clock", {.on_timer = [&](Pos) { return ++firings < 2; }});
    map.set(here, "stone");
    map.start_timer(here, 1);
    // The timer was started on stone and goes on through the swap, then calls the new kind.
    map.swap(here, "clock");

    // Twenty steps make one second: nothing after 19, a firing at 20, another at 40 and none in
    // the 100 that follow.
    for (const auto& [steps, expected] : {std::pair{19, 0}, {1, 1}, {19, 1}, {1, 2}, {100, 2}}) {
        pass_steps(steps);
        EXPECT_EQ(firings, expected);
    }
}

TEST_F(MapCells, LoseADueTimerWhenAnEarlierOneSetsThemAnew) {
    items.register_node("fuse", {.on_timer = [&](Pos pos) {
                            calls.push_back(pos_text(pos));
                            // Both timers are due in the same step. This set removes the timer of
                            // the cell above before its turn comes, so it must not fire, then or
                            // in a later step.
                            map.set(pos.above(), "fuse");
                            return false;
                        }});
    for (const Pos pos : {here, here.above()}) {
        map.set(pos, "fuse");
        map.start_timer(pos, step_seconds);
    }
    pass_steps(5);
    EXPECT_THAT(calls, ElementsAre(pos_text(here)));
}

}  // namespace
}  // namespace ostwyn
