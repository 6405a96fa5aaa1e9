/*
 * Changes a world, ends the engine by a restart, a stop or a crash, and checks what the next one
 * reads back. Some tests write to the database between two runs, to damage records or to look at
 * them directly. Others make commits fail, by a file size limit or by a lock held on another
 * connection. Two tests drive Records without an engine, to pin down the order in which queued
 * changes take effect.
 */
#include <sys/resource.h>

#include <csignal>
#include <future>
#include <stdexcept>

#include "engine/storage/records.h"
#include "tests/engine/storage/storage_test.h"

namespace ostwyn {
namespace {

using Saving = StorageTest;
using testing::AllOf;
using testing::ThrowsMessage;

/// While it lives, every write of this process to a file fails.
class FullDisk {
public:
    // The signal is ignored before the limit drops, since its default action would end the process
    // at the first write; ignored, the write just returns an error.
    FullDisk() : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &limit_);
        // Only the soft limit becomes zero. The hard limit stays, as an unprivileged process could
        // not raise it again.
        const rlimit nothing{0, limit_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &nothing);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        // The limit goes back up first, so that no write can meet it once the old handler is in
        // place.
        setrlimit(RLIMIT_FSIZE, &limit_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    void (*handler_)(int);
    rlimit limit_{};
};

TEST_F(Saving, ARestartBringsBackNodesEntitiesPlayersAndTheClock) {
    auto ann = join("ann", {"server_admin"});
    set_node(on_floor, "test:box", 3);
    meta_at(on_floor).set_text("owner", "ann");
    meta_at(on_floor).list("main").resize(4);
    meta_at(on_floor).list("main").set(2, {"test:rock", 7});
    engine().map.start_timer(on_floor, 5);
    fill({{8, 4, 8}, {12, 4, 12}}, "test:rock");
    const Object keeper = spawn_keeper({3, 1, 3}, "Rex");
    keeper.set_yaw(1.5);
    engine().objects.spawn("test:spark", {3, 1, 3});
    ann.give("test:box 5");
    ann.force_hp(9);
    ann.stand_at({4, 0.5, 1});
    engine().clock.set_time_of_day(0.5);
    step(3);
    // A copy, because the restart replaces the engine and its clock.
    const Clock before = engine().clock;

    restart();

    EXPECT_EQ(engine().clock.steps(), before.steps());
    EXPECT_EQ(engine().clock.time_of_day(), before.time_of_day());
    EXPECT_TRUE(engine().privileges.has("ann", "server_admin"));
    ann = rejoin("ann");
    EXPECT_EQ(ann.position(), (Vec3{4, 0.5, 1}));
    EXPECT_EQ(ann.hp(), 9);
    EXPECT_EQ(ann.count("test:box"), 5);
    EXPECT_EQ(name_at(on_floor), "test:box");
    EXPECT_EQ(node_at(on_floor).param2, 3);
    EXPECT_EQ(meta_at(on_floor).text("owner"), "ann");
    EXPECT_EQ(meta_at(on_floor).list("main").get(2), (ItemStack{"test:rock", 7}));
    EXPECT_EQ(engine().map.light({10, 3, 10}), 12);
    ASSERT_THAT(keepers(), ElementsAre("Rex"));
    EXPECT_EQ(entities("test:keeper")[0].yaw(), 1.5);
    // The time a server is down does not count as time stored.
    EXPECT_EQ(entities("test:keeper")[0].entity<Keeper>()->seconds_stored, 0);
    // The spark is registered with stored = false, so it ends with its engine.
    EXPECT_THAT(entities("test:spark"), IsEmpty());
    // The timer was set to 5 and ran for 3 before the restart, so 2 seconds are left: nothing at
    // 1.9, one firing at 2.1.
    step(1.9);
    EXPECT_EQ(timers_fired, 0);
    step(0.2);
    EXPECT_EQ(timers_fired, 1);
    EXPECT_THAT(generated, Each(testing::Pair(testing::_, 1)));
}

TEST_F(Saving, ACrashBringsEverythingBackAsOfOneRecentMoment) {
    // Every step writes its number to each kind of state.
    add_package("counter", [](Engine& engine) {
        engine.rules.on_step.add([&engine](double) {
            const std::string now = concat(engine.clock.steps());
            // These writes need ann online and the keeper active in every step, which is why each
            // round lets her rejoin before the next one steps.
            engine.map.meta(on_floor).set_text("step", now);
            engine.players.find("ann").set_wielded({.name = "test:box", .text = now});
            engine.objects.entities().at(0).entity<Keeper>()->text = now;
        });
    });
    join("ann");
    spawn_keeper(on_floor, "");

    // The lengths differ so that crashes fall at different points between two saves. Up to 2
    // seconds may be lost, but clock, player, node and entity must all show the same step.
    for (const double seconds : {2.0, 0.3, 4.45}) {
        step(seconds);
        const double crashed_at = engine().clock.game_time();
        crash();

        EXPECT_GE(engine().clock.game_time(), crashed_at - 2);
        const std::string then = concat(engine().clock.steps());
        EXPECT_EQ(rejoin("ann").wielded().text, then);
        EXPECT_EQ(meta_at(on_floor).text("step"), then);
        ASSERT_THAT(keepers(), ElementsAre(then));
    }
}

TEST_F(Saving, APlayersRecordFollowsTheirMovesAndTheirInventoryApart) {
    auto ann = join("ann");
    ann.give("test:box 5");
    step(2);
    // Only the position changes here, after the items were saved, and further down only the items
    // change. Neither save may undo the other.
    ann.stand_at({4, 0.5, 1});
    step(2);
    crash();
    ann = rejoin("ann");
    EXPECT_EQ(ann.position(), (Vec3{4, 0.5, 1}));
    EXPECT_EQ(ann.count("test:box"), 5);

    ann.give("test:box 2");
    step(2);
    crash();
    EXPECT_EQ(rejoin("ann").count("test:box"), 7);
}

TEST_F(Saving, ItemsLaidIntoAPersonalInventorySurviveACrash) {
    const auto ann = join("ann");
    InventoryList& offer = engine().detached.create_for(ann, "trade", {}, {"offer"})["offer"];
    offer.resize(1);
    // The items lie in a detached list made for ann, not in her own, yet her record has to bring
    // them back.
    offer.set(0, {"test:box", 3});
    step(2);
    crash();
    EXPECT_EQ(rejoin("ann").count("test:box"), 3);
}

TEST_F(Saving, AnIdleWorldStillSavesItsClockNowAndThen) {
    step(100);
    crash();
    // With nothing else changing, the clock may lag by up to 40 of the 100 seconds. Setting the
    // time of day, as below, has to be saved within 2.
    EXPECT_GT(engine().clock.game_time(), 60);

    engine().clock.set_time_of_day(0.9);
    step(2);
    crash();
    EXPECT_NEAR(engine().clock.time_of_day(), 0.9, 0.01);
}

TEST_F(Saving, AWorldKeepsItsOwnSeedAndFlatness) {
    options.seed = 0xfedcba9876543211;
    stop();
    // The seed and flatness passed here differ from the stored ones, which must win. The seed has
    // its top bit set, so it also has to survive SQLite's signed 64-bit integers.
    const TerrainChoice kept = Database(options.world_folder, {.seed = 5, .flat = false}).terrain();
    EXPECT_EQ(kept.seed, options.seed);
    EXPECT_TRUE(kept.flat);
}

TEST_F(Saving, UnknownKindsSurviveUntilTheirPackageIsBack) {
    join("ann");
    set_node(on_floor, "test:box");
    spawn_keeper(on_floor, "Rex");
    stop();

    knows_everything = false;
    join("ann");
    // A change beside the unknown node makes its block be saved again in this run, and that save
    // must still carry the name of the kind it does not know.
    set_node(on_floor.above(), "test:rock");
    step(2);
    EXPECT_THAT(engine().objects.entities(), IsEmpty());
    stop();

    knows_everything = true;
    join("ann");
    EXPECT_EQ(name_at(on_floor), "test:box");
    EXPECT_THAT(keepers(), ElementsAre("Rex"));
}

TEST_F(Saving, ASecondServerIsRefused) {
    engine();
    EXPECT_THAT([&] { Engine second(options); },
                ThrowsMessage<std::runtime_error>(HasSubstr("in use by another server")));
}

TEST_F(Saving, ADatabaseThatIsNewerOrUnreadableIsRefusedUntouched) {
    stop();
    const std::string whole = *world_file(database_file);
    // The connection is a temporary that closes at the end of this statement, before the file is
    // read for the first case. The copy in whole was taken earlier and still has the old version.
    open_database().execute("PRAGMA user_version = 2");
    const std::pair<std::string, const char*> cases[] = {{*world_file(database_file), "newer format"},
                                                         {whole.substr(0, whole.size() / 2), "malformed"},
                                                         {std::string(5000, 'x'), "not a database"}};
    for (const auto& [bytes, complaint] : cases) {
        write_world_file(database_file, bytes);
        EXPECT_THAT([&] { engine(); }, ThrowsMessage<std::runtime_error>(HasSubstr(complaint)));
        // Compared inside EXPECT_TRUE, so a mismatch does not print the whole database.
        EXPECT_TRUE(world_file(database_file) == bytes);
    }
}

TEST_F(Saving, GarbledRecordsAreSetAsideAndTheRestRunsOn) {
    join("ann").give("test:box");
    join("bob").give("test:box");
    set_node(on_floor, "test:box");
    set_node({20, 1, 0}, "test:box");
    spawn_keeper(on_floor, "lost");
    spawn_keeper(on_floor, "Rex");
    stop();
    // Entity 1 is the first one spawned, "lost". The escape in the block's bytes ends before the
    // t, which is no hex digit, so it is one byte followed by "torn".
    Database(options.world_folder, {})
        .commit({{{shelf::block, "(0,0,0)"}, fixed_content("\x01torn")},
                 {{shelf::live_entity, "1"}, fixed_content("{\"kind\":")},
                 {{shelf::player, "ann"}, fixed_content("{}")}});

    EXPECT_EQ(join("ann").count("test:box"), 0);
    EXPECT_EQ(join("bob").count("test:box"), 1);
    EXPECT_EQ(name_at(on_floor), "air");
    // The torn block is made anew from terrain: the floor is back and the box placed in it is
    // gone. The box at x = 20 is in the next block and stays.
    EXPECT_EQ(name_at(on_floor.below()), "test:rock");
    EXPECT_EQ(name_at({20, 1, 0}), "test:box");
    EXPECT_THAT(keepers(), ElementsAre("Rex"));
    EXPECT_THAT(errors(), UnorderedElementsAre(HasSubstr("block (0,0,0)"), HasSubstr("entity 1"),
                                               HasSubstr("player ann")));
    restart();
    join("ann");
    stop();

    const Database database(options.world_folder, {});
    EXPECT_EQ(database.read({shelf::set_aside, "block (0,0,0) #1"}).value().bytes, "\x01torn");
    // Still three after another run, so the records set aside were not met and set aside again.
    EXPECT_THAT(database.names_on(shelf::set_aside), SizeIs(3));
}

TEST_F(Saving, ManyRecordsPutAtOnceAreAsIfPutOneAfterAnother) {
    stop();
    Database database(options.world_folder, {});
    Log quiet(nullptr);
    Records records(database, quiet, false);
    records.put({shelf::player, "bob"}, fixed_content("before"));
    records.put({shelf::player, "dan"}, fixed_content("stays"));
    // The keys are unsorted and the block comes twice, where the later content wins. A null
    // content removes cat, and the put that follows brings it back.
    records.put_all({{{shelf::player, "eve"}, fixed_content("new")},
                     {{shelf::block, "(0,0,0)"}, fixed_content("first")},
                     {{shelf::player, "bob"}, fixed_content("after")},
                     {{shelf::block, "(0,0,0)"}, fixed_content("second")},
                     {{shelf::player, "cat"}, nullptr}});
    records.put({shelf::player, "cat"}, fixed_content("back"));
    records.save();
    records.wait_for_saves();

    const std::pair<RecordKey, std::string> expected[] = {{{shelf::player, "bob"}, "after"},
                                                          {{shelf::player, "cat"}, "back"},
                                                          {{shelf::player, "dan"}, "stays"},
                                                          {{shelf::player, "eve"}, "new"},
                                                          {{shelf::block, "(0,0,0)"}, "second"}};
    for (const auto& [key, bytes] : expected) EXPECT_EQ(database.read(key).value().bytes, bytes) << key.name;
}

TEST_F(Saving, ChangesMadeLaterHoldTheirPlaceAmongThoseAroundThem) {
    stop();
    Database database(options.world_folder, {});
    Log quiet(nullptr);
    Records records(database, quiet, true);
    const RecordKey bob{shelf::player, "bob"}, eve{shelf::player, "eve"}, dan{shelf::player, "dan"};
    std::promise<void> gate;
    records.put(bob, fixed_content("before"));
    // The work waits for the gate, so save() can return only because the work runs on another
    // thread. share() makes the future copyable, and the closure with it.
    records.put_later([held = gate.get_future().share(), bob, eve]() -> std::vector<Records::Change> {
        held.wait();
        return {{bob, fixed_content("made later")}, {eve, fixed_content("made later")}};
    });
    records.save();
    // Put after that save, and saved behind it though it has nothing to make.
    records.put(bob, fixed_content("after"));
    records.put(dan, fixed_content("after"));
    records.save();
    // Reading does not wait for the held work: bob shows his newest content, and eve, whose
    // content is not made yet, is absent.
    EXPECT_EQ(records.read(bob).value().bytes, "after");
    EXPECT_FALSE(records.read(eve));

    gate.set_value();
    records.wait_for_saves();
    // Both saves were committed, in order. The first wrote "made later" for bob and the second put
    // "after" over it, while eve was only in the first.
    EXPECT_EQ(records.committed(), 2);
    for (const auto& [key, bytes] : {std::pair{bob, "after"}, {dan, "after"}, {eve, "made later"}})
        EXPECT_EQ(database.read(key).value().bytes, bytes) << key.name;

    // Work that fails leaves the rest of its save to be written.
    records.put(dan, fixed_content("again"));
    records.put_later([]() -> std::vector<Records::Change> { throw std::runtime_error("no memory"); });
    records.save();
    records.wait_for_saves();
    // A throw from the work costs only its own changes; it does not count as a failing save.
    EXPECT_FALSE(records.is_failing());
    EXPECT_EQ(database.read(dan).value().bytes, "again");
}

TEST_F(Saving, DamageThatStillReadsAsARecordIsNoticed) {
    join("ann").give("test:box 41");
    ASSERT_TRUE(engine().files.write_table("coins", Value::Table{{"coins", 41}}));
    step(2);
    crash();
    // One bit in each: in the player, the file's record, and the air above, which is one cell and a name.
    open_database().execute(
        "UPDATE records SET content = CAST(replace(content, ':41', ':40') AS BLOB) "
        "WHERE CAST(shelf AS TEXT) IN ('player', 'file');"
        "UPDATE records SET content = CAST(substr(content, 1, 11) || 's' || substr(content, 13) AS BLOB) "
        "WHERE CAST(name AS TEXT) = '(0,2,0)'");

    // The altered record would read as 40 boxes. It is refused as a whole, so ann starts with
    // none.
    EXPECT_EQ(join("ann").count("test:box"), 0);
    // Height 32 is in block 32 / 16 = 2, the one altered above.
    EXPECT_EQ(name_at({0, 32, 0}), "air");
    EXPECT_EQ(engine().files.read_table("coins").value()["coins"].whole(), 41);
    EXPECT_THAT(errors(), UnorderedElementsAre(HasSubstr("player ann"), HasSubstr("block (0,2,0)"),
                                               HasSubstr("file coins")));
}

TEST_F(Saving, AFailingSaveIsLoggedOnceAndMadeUpForLater) {
    set_node(far_away, "test:rock");
    {
        const FullDisk full;
        step(5);
        set_node(far_away, "test:box");
        step(unloading_seconds);
        ASSERT_FALSE(engine().map.is_loaded(far_away));
        EXPECT_THAT(errors(), ElementsAre(AllOf(HasSubstr("cannot be saved"), HasSubstr("disk"))));
        // The block was unloaded and could not be written, so this answer comes from the change
        // still waiting to be saved.
        EXPECT_EQ(name_at(far_away), "test:box");
    }
    step(2);
    EXPECT_THAT(logged(), ElementsAre(HasSubstr("saved again")));
    // After a crash only the database is left, so the box below proves that the delayed save was
    // really written.
    crash();
    EXPECT_EQ(name_at(far_away), "test:box");

    const auto blocked = block_commits();
    // The lock outlives this call, so the last save cannot commit, and stop() reports that by
    // returning false.
    EXPECT_FALSE(engine().stop());
    EXPECT_THAT(errors(), SizeIs(1));
}

}  // namespace
}  // namespace ostwyn
