/*
 * Checks the text files kept in the world folder, by comparing what the engine answers with what
 * lies on disk. Tests write through files(), while write_world_file changes the folder behind the
 * engine's back, as an operator or a crash might. What is written or removed counts as saved once
 * settle() succeeds, and a crash before that takes the files back to the last settled moment.
 */
#include "tests/engine/storage/storage_test.h"

namespace ostwyn {
namespace {

class Files : public StorageTest {
protected:
    WorldFiles& files() { return engine().files; }
    bool write(std::string_view name, int coins) {
        return files().write_table(name, Value::Table{{"coins", coins}});
    }
    // A file that cannot be read becomes an empty value, so a comparison with a number fails
    // instead of the test breaking off.
    std::optional<int> coins(std::string_view name) {
        return files().read_table(name).value_or(Value())["coins"].whole();
    }
};

TEST_F(Files, AreWrittenListedAndRemoved) {
    ASSERT_TRUE(write("bank/bob.txt", 2) && write("bank/ann.txt", 1));
    EXPECT_EQ(world_file("bank/ann.txt"), "{\"coins\":1}\n");
    EXPECT_THAT(files().list("bank"), ElementsAre("ann.txt", "bob.txt"));

    // Only bob.txt is written again before anything is settled, so its later write must win over
    // the pending removal.
    files().remove("bank/ann.txt");
    files().remove("bank/bob.txt");
    ASSERT_TRUE(write("bank/bob.txt", 3));
    EXPECT_THAT(files().list("bank"), ElementsAre("bob.txt"));
    EXPECT_FALSE(files().read("bank/ann.txt"));
    // Readers no longer see the file, but it stays on disk until the removal is settled.
    EXPECT_TRUE(world_file("bank/ann.txt"));

    EXPECT_TRUE(engine().settle());
    EXPECT_FALSE(world_file("bank/ann.txt"));
    EXPECT_EQ(coins("bank/bob.txt"), 3);
}

TEST_F(Files, NoNameLeadsOutOfTheFolderOrToTheDatabase) {
    // The file exists, so that a refused read cannot be mistaken for a missing file.
    const std::string outside = folder.path() / "secret.txt";
    write_world_file("../secret.txt", "{}");
    for (const std::string& name :
         Lines{"../secret.txt", "a/../../secret.txt", outside, "./world.sqlite", ""}) {
        EXPECT_FALSE(files().read(name)) << name;
        EXPECT_FALSE(write(name, 1)) << name;
        EXPECT_FALSE(files().write_document(name, "x")) << name;
    }
    EXPECT_THAT(files().list(".."), IsEmpty());
}

TEST_F(Files, ComeBackFromACrashAsOfTheSameMomentAsThePlayers) {
    // The engine has not written this file itself, yet must bring back its 4 coins after the
    // unsettled write of 0.
    write_world_file("dropped.txt", "{\"coins\":4}");
    const auto ann = join("ann");
    ASSERT_TRUE(write("money.txt", 10) && write("kept.txt", 1) && write("removed.txt", 1));
    files().remove("removed.txt");
    ann.give("test:box");
    // The crash below returns to this moment: one box, and 10 coins.
    ASSERT_TRUE(engine().settle());

    write_world_file("removed.txt", "{}");  // as if the crash had come between the commit and the removal
    write_world_file("legacy.txt", "only ever read");
    ASSERT_TRUE(write("money.txt", 5) && write("new.txt", 1) && write("dropped.txt", 0));
    files().remove("kept.txt");
    ann.give("test:box");
    crash();

    EXPECT_EQ(rejoin("ann").count("test:box"), 1);
    EXPECT_EQ(coins("money.txt"), 10);
    EXPECT_EQ(coins("kept.txt"), 1);
    EXPECT_EQ(coins("dropped.txt"), 4);
    EXPECT_FALSE(files().exists("new.txt"));
    EXPECT_FALSE(files().exists("removed.txt"));
    EXPECT_EQ(files().read("legacy.txt"), "only ever read");
    // The unsettled contents are not lost, but move to a numbered name beside the file.
    EXPECT_EQ(world_file("money.txt.set-aside-1"), "{\"coins\":5}\n");
    // kept.txt is not reported, since its removal never reached the disk, nor is legacy.txt, which
    // the engine never wrote.
    EXPECT_THAT(errors(), UnorderedElementsAre(HasSubstr("money.txt"), HasSubstr("new.txt"),
                                               HasSubstr("dropped.txt"), HasSubstr("removed.txt")));
}

TEST_F(Files, AnOperatorsEditAfterACleanStopStands) {
    ASSERT_TRUE(write("edited.txt", 1) && write("deleted.txt", 1));
    stop();
    write_world_file("edited.txt", "{\"coins\":99}");
    std::filesystem::remove(options.world_folder / "deleted.txt");

    // The second round follows a crash, which must not bring back the state from before the edit.
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(coins("edited.txt"), 99);
        EXPECT_FALSE(files().exists("deleted.txt"));
        EXPECT_THAT(errors(), IsEmpty());
        crash();
    }
}

TEST_F(Files, WhatCannotBeReadIsSetAsideAndNeverOverwritten) {
    ASSERT_TRUE(write("money.txt", 10));
    stop();

    // Damage is met in turn by read, read_table and a write, and each sets it aside under the next
    // number.
    write_world_file("money.txt", "{\"coi");
    EXPECT_EQ(files().read("money.txt"), "{\"coins\":10}\n");
    write_world_file("money.txt", "before a read");
    EXPECT_EQ(coins("money.txt"), 10);
    write_world_file("money.txt", "before a write");
    EXPECT_TRUE(write("money.txt", 11));

    EXPECT_EQ(world_file("money.txt.set-aside-1"), "{\"coi");
    EXPECT_EQ(world_file("money.txt.set-aside-2"), "before a read");
    EXPECT_EQ(world_file("money.txt.set-aside-3"), "before a write");
    EXPECT_THAT(files().list(""), ElementsAre("money.txt"));
    EXPECT_THAT(errors(), SizeIs(3));
}

TEST_F(Files, AFailedWriteIsReported) {
    write_world_file("bank", "a file where the folder should be");
    EXPECT_FALSE(write("bank/ann.txt", 1));
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("bank/ann.txt")));
}

TEST_F(Files, AreNotSettledUntilTheirSaveSucceeds) {
    // Saving must behave alike with and without background work.
    for (const bool background : {false, true}) {
        options.background_work = background;
        ASSERT_TRUE(write("money.txt", 1) && engine().settle());
        {
            const auto blocked = block_commits();
            // With nothing left to save, blocked commits do no harm.
            EXPECT_TRUE(engine().settle());
            ASSERT_TRUE(write("money.txt", 2));
            EXPECT_FALSE(engine().settle());
            step(2);
            EXPECT_FALSE(engine().settle());
            EXPECT_THAT(errors(), SizeIs(1));
        }
        EXPECT_TRUE(step_patiently_until([&] { return engine().settle(); }));
        crash();
        EXPECT_EQ(coins("money.txt"), 2);
        // The engine must stop here for the next round to start with the other option.
        stop();
    }
}

}  // namespace
}  // namespace ostwyn
