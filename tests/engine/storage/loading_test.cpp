/*
 * Moves players about and steps the engine to see which blocks and entities are loaded, stored and
 * brought back. The first tests have loading finish within a step. Those on BackgroundWork let
 * blocks arrive from other threads, so they step until a condition holds. The counts in generated
 * run through both groups and show that no chunk's callback ran twice, even over a restart.
 */
#include "engine/storage/views.h"
#include "tests/engine/storage/storage_test.h"

namespace ostwyn {
namespace {

using Loading = StorageTest;

TEST_F(Loading, TheLoadedAreaFollowsThePlayers) {
    options.view_range = 6;
    const auto ann = join("ann"), bob = join("bob");
    const Map& map = engine().map;
    set_node(on_floor, "test:box");
    step(unloading_seconds);
    const std::size_t one_view = map.loaded_blocks().size();
    // Blocks are 16 nodes wide, so x = 96 lies in block 6, the last within a view range of 6, and
    // x = 112 in block 7.
    EXPECT_TRUE(map.is_loaded({6 * 16, 0, -2}));
    EXPECT_FALSE(map.is_loaded({7 * 16, 0, -2}));

    // Ann ends at x = 400, which is block 25. Her view then starts at block 19, well past block 6
    // where Bob's ends, so the two views share nothing and their counts add up.
    for (int x = 0; x <= 400; x += 8) {
        ann.stand_by({x, 1, 0});
        step();
    }
    step(unloading_seconds);
    EXPECT_EQ(map.loaded_blocks().size(), 2 * one_view);

    bob.leave();
    step(2);
    // Two seconds after Bob left, his blocks are still there; they go only after the longer wait.
    EXPECT_TRUE(map.is_loaded(on_floor));
    step(unloading_seconds);
    EXPECT_EQ(map.loaded_blocks().size(), one_view);

    ann.stand_by(on_floor);
    step();
    EXPECT_EQ(map.name(on_floor), "test:box");
    EXPECT_THAT(generated, Each(testing::Pair(testing::_, 1)));
}

TEST_F(Loading, AChunksCallbackMayLoadAndChangeItsNeighbour) {
    add_package("builder", [](Engine& engine) {
        engine.terrain.on_generated.add([&map = engine.map](const NewChunk& chunk) {
            if (!chunk.area.contains(on_floor)) return;
            // The bridge runs from the chunk's highest corner one node on in x, so it covers the
            // last node of this chunk and the first of the next. Loading it calls this callback
            // again for the neighbour, which returns at the check above.
            const Area bridge{chunk.area.max, chunk.area.max + Pos{1, 0, 0}};
            map.load(bridge);
            map.fill(bridge, map.make_node("test:box"));
        });
    });
    engine().map.load({on_floor, {60, 1, 0}});
    restart();
    // The bridge's two nodes are at x = 47 and x = 48, on either side of the chunk border.
    EXPECT_EQ(count_nodes({{40, 47, 47}, {60, 47, 47}}, "test:box"), 2);
    EXPECT_THAT(generated, ElementsAre(testing::Pair(testing::_, 1), testing::Pair(testing::_, 1)));
}

TEST_F(Loading, AnEntityIsStoredWhileNobodyIsNear) {
    const auto ann = join("ann");
    spawn_keeper(on_floor, "Rex");
    step(2);

    ann.stand_by(far_away);
    step(10);
    EXPECT_THAT(keepers(), IsEmpty());

    ann.stand_by(on_floor);
    step();
    ASSERT_THAT(keepers(), ElementsAre("Rex"));
    EXPECT_NEAR(entities("test:keeper")[0].entity<Keeper>()->seconds_stored, 10, 0.1);

    step(2);
    crash();
    join("ann");
    ASSERT_THAT(keepers(), ElementsAre("Rex"));

    step(2);
    // The keeper has been stored before, so its removal has to reach the database too, or the
    // restart would bring it back.
    entities("test:keeper")[0].remove();
    restart();
    join("ann");
    EXPECT_THAT(keepers(), IsEmpty());
}

TEST_F(Loading, AnEntityThatLeavesTheActiveAreaIsStored) {
    const auto ann = join("ann");
    const Object rex = spawn_keeper(on_floor, "Rex");
    spawn_keeper(on_floor, "Tom");
    step(2);

    rex.set_position(far_away.centre());
    step();
    // Storing the entity ends the live object, so the old handle tests false.
    EXPECT_FALSE(rex);
    EXPECT_THAT(keepers(), ElementsAre("Tom"));

    ann.stand_by(far_away);
    step();
    EXPECT_THAT(keepers(), ElementsAre("Rex"));
}

TEST_F(Loading, EntitiesSurviveWhereThereIsNoTerrainYet) {
    // The restart inside the loop means Tom is spawned where Rex is already stored, and must join
    // him and not replace him.
    for (const char* name : {"Rex", "Tom"}) {
        spawn_keeper(far_away, name);
        step();
        restart();
    }
    EXPECT_THAT(generated, IsEmpty());

    join("ann").stand_by(far_away);
    step();
    EXPECT_THAT(keepers(), ElementsAre("Rex", "Tom"));
}

class BackgroundWork : public StorageTest {
protected:
    // Set in the constructor, before a test body can start the engine.
    BackgroundWork() { options.background_work = true; }

    // Gives false if the blocks have not come after 30000 steps with a 2 ms pause each, at least a
    // minute.
    bool surroundings_load(Pos pos) {
        return step_patiently_until([&] {
            for (const Pos block : Area::around(block_of(pos), active_range - 1))
                if (!engine().map.find_block(block)) return false;
            return true;
        });
    }
};

TEST_F(BackgroundWork, TerrainArrivesInLaterStepsAChunkAtATime) {
    spawn_keeper(far_away, "Rex");
    step();
    engine().players.join("ann", far_away.centre());
    step();
    EXPECT_FALSE(engine().map.is_loaded(far_away));

    std::size_t chunks = 0;
    ASSERT_TRUE(step_patiently_until([&] {
        // One step lies between two checks, so at most one chunk may be added each time.
        EXPECT_LE(generated.size(), chunks + 1);
        chunks = generated.size();
        return !keepers().empty();
    }));
    EXPECT_TRUE(surroundings_load(far_away));
}

TEST_F(BackgroundWork, AWalkerFindsAllOfTheirViewLoaded) {
    options.view_range = 4;
    const auto ann = join("ann");
    const auto whole_view_loaded = [&] {
        const Pos centre = block_of(cell_of(ann.position()));
        for (const Pos block : Area::around(centre, std::max(options.view_range, active_range)))
            if (is_kept_loaded(block - centre, options.view_range) && !engine().map.find_block(block))
                return false;
        return true;
    };

    // Now striding on while the blocks ahead are on their way, now waiting until all have come.
    for (int x = 0; x <= 240; x += 4) {
        ann.stand_by({x, 1, 0});
        step();
        // Waits at x = 0, 64, 128 and 192, and strides on in between.
        if (x % 64 == 0) {
            ASSERT_TRUE(step_patiently_until(whole_view_loaded)) << x;
        }
    }
    EXPECT_TRUE(step_patiently_until(whole_view_loaded));
}

TEST_F(BackgroundWork, WhatIsLoadedAtOnceIsNotReplacedByALateAnswer) {
    // First while its chunk is being generated, then while its record is being read.
    for (const char* kind : {"test:box", "test:rock"}) {
        engine().players.join("ann", far_away.centre());
        step();
        // Loads the block at once while the background answer is still due. In the second round
        // the stored record holds the box, so a late answer would show as a box in place of the
        // rock.
        set_node(far_away, kind);
        ASSERT_TRUE(surroundings_load(far_away));
        EXPECT_EQ(name_at(far_away), kind);
        restart();
    }
    EXPECT_THAT(generated, Each(testing::Pair(testing::_, 1)));
}

TEST_F(BackgroundWork, ABlockComesBackAsItWasBeforeItsSaveHasCommitted) {
    set_node(far_away, "test:rock");
    restart();
    {
        const auto blocked = block_commits();
        set_node(far_away, "test:box");
        step(unloading_seconds);
        // The box now exists only in a save that cannot commit, while the database still says
        // rock.
        ASSERT_FALSE(engine().map.is_loaded(far_away));

        engine().players.join("ann", far_away.centre());
        ASSERT_TRUE(surroundings_load(far_away));
        EXPECT_EQ(name_at(far_away), "test:box");
        // Holds the lock until an error is logged; closing the connection afterwards lets the
        // restart save the box.
        EXPECT_TRUE(step_patiently_until([&] { return !errors().empty(); }));
    }
    restart();
    EXPECT_EQ(name_at(far_away), "test:box");
}

}  // namespace
}  // namespace ostwyn
