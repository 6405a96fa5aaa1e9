/*
 * Saved regions are tested at two levels: the two parsers are called directly on text, and //save
 * and //load are run on files in the world's schems folder. Both parsers yield the same Record
 * values, an offset with a node name and two small numbers, and pass over what they cannot use
 * instead of failing. The old_file text serves the parser tests and is also loaded by command.
 */
#include "mods/brannok/records.h"
#include "tests/mods/brannok/editor.h"

namespace ostwyn {
namespace {

using brannok::parse_lines;
using brannok::parse_old_format;
using Records = std::vector<brannok::Record>;

// Numbers in braces refer to entries of the outer table, counted from 1. Entry 1 lists nodes 2, 5
// and 7; node 2 takes its position from entry 3 and its name from entry 4. Node 5 is dropped
// because x = 1e999 is out of range, and the loop back to entry 1 does no harm since nothing needs
// it.
constexpr std::string_view old_file = R"(return {
    {{2}, {5}, {7}},  -- the nodes
    {{3}, {4}},
    {x = -1, y = 2; z = 3},
    {["name"] = "default:wood", ['param2'] = 7, spare = true},
    {[2] = {4}, [1] = {6}},
    {x = 1e999, y = 0, z = 0},
    {{8}, {4}},
    {x = 0, y = 0, z = 0, loop = {1}},
})";

TEST(LineFormat, FindsRecordsAmongOtherText) {
    // A line yields one record at most, so b is passed over, but the fields of one record may be
    // spread over several lines. Of 9 1 2 3, the three numbers nearest the name count. Values of
    // 256 or -1 after the name drop the record.
    const std::pair<const char*, Records> cases[] = {
        {"-1 +2 3 a 4 5 extra 0 0 0 b 0 0\r\n\r\nnote\n0\n0\t0 c 0 255",
         {{{-1, 2, 3}, "a", 4, 5}, {{0, 0, 0}, "c", 0, 255}}},
        {"at:-12 0 0 a 1 2x", {{{-12, 0, 0}, "a", 1, 2}}},
        {"9 1 2 3 a 0 0", {{{1, 2, 3}, "a"}}},
        {"0 0 0 a 0 256\n99999999999 0 0 a 0 0\n0 0 0 a -1 0\n1 1 1 b 0 0\n0 0 0 a 0", {{{1, 1, 1}, "b"}}},
    };
    for (const auto& [text, records] : cases) EXPECT_EQ(parse_lines(text), records) << text;
    EXPECT_THAT(parse_lines(std::string(1'000'000, '7')), IsEmpty());
}

TEST(OldFormat, FollowsReferencesAndPassesOverNumbersOutOfRange) {
    EXPECT_EQ(parse_old_format(old_file),
              (Records{{{-1, 2, 3}, "default:wood", 0, 7}, {{0, 0, 0}, "default:wood", 0, 7}}));
}

TEST(OldFormat, ReadsNothingFromWhatIsCutOffNestedOrCircular) {
    for (std::size_t length = 0; length < old_file.size(); ++length)
        EXPECT_THAT(parse_old_format(old_file.substr(0, length)), IsEmpty()) << length;
    // A parser that recursed for each bracket without a bound could run out of stack on a million
    // of them. The last two texts have an entry that refers to itself.
    for (const std::string& text : {std::string(1'000'000, '{'), "{" + std::string(1'000'000, '['),
                                    std::string("{{{1},{1}}}"), std::string("{[0]={{0},{0}}}")})
        EXPECT_THAT(parse_old_format(text), IsEmpty());
}

using RegionFiles = Editor;

TEST_F(RegionFiles, LoadBackCellForCell) {
    set_node(far, "default:stone");
    set_node(far + Pos{1, 0, 1}, "gone:statue");
    engine().map.set(far.above(), Node{&engine().items.kind("default:chest"), 9, 3});
    select(far + Pos{1, 1, 1}, far);
    EXPECT_EQ(run("//save my hut"), "3 nodes saved");
    EXPECT_EQ(world_file("schems/my hut.yvk"),
              "0 0 0 default:stone 0 0\n0 1 0 default:chest 9 3\n1 0 1 gone:statue 0 0");

    const Pos origin{-700, 20, 0};
    select(origin, origin);
    EXPECT_EQ(run("//load my hut"), "3 nodes loaded");
    // All eight cells are compared, the five of air included.
    for (const Pos offset : Area{{}, {1, 1, 1}}) EXPECT_EQ(node_at(origin + offset), node_at(far + offset));

    write_world_file("schems/old.yvk", old_file);
    EXPECT_EQ(run("//load old"), "2 nodes loaded");
    EXPECT_EQ(name_at(origin + Pos{-1, 2, 3}), "default:wood");

    write_world_file("schems/void.yvk", "0 0 0 ignore 0 0");
    EXPECT_EQ(run("//load void"), "0 nodes loaded");

    // A region of air still replaces the earlier file, with an empty one.
    select(far.above(5), far.above(6));
    EXPECT_EQ(run("//save my hut"), "0 nodes saved");
    EXPECT_EQ(world_file("schems/my hut.yvk"), "");
}

TEST_F(RegionFiles, ReportFailuresWithTheWholePath) {
    select(far, far);
    // Creating a file below a.yvk makes a.yvk a folder, so it can be neither written nor read as a
    // file.
    write_world_file("schems/a.yvk/obstacle", "");
    const std::string path = concat('"', (options.world_folder / "schems/a.yvk").string(), '"');
    expect_replies(
        {{"//save a", "Could not save file to " + path}, {"//load a", "Could not open file " + path}});
    EXPECT_THAT(errors(), SizeIs(1));
}

TEST_F(RegionFiles, CannotExhaustTheServer) {
    std::string scattered, strangers = "2147483647 0 0 default:wood 0 0\n";
    // 513 nodes are few, but they lie 80 cells apart over 32 columns and 17 rows. The first would
    // land on far, which must still be air after the refusal.
    for (int i = 0; i < 513; ++i) scattered += concat(i % 32 * 80, " 0 ", i / 32 * 80, " default:wood 0 0\n");
    // The first record's x overflows when added to far, and 70000 unknown names follow. The good
    // last record must still load, without each unknown name adding an entry to the item table.
    for (int i = 0; i < 70'000; ++i) strangers += concat("0 0 0 strange:", i, " 0 0\n");
    write_world_file("schems/scattered.yvk", scattered);
    write_world_file("schems/strangers.yvk", strangers + "0 1 0 default:wood 0 0");

    select(far, far);
    EXPECT_EQ(run("//load scattered"), "Brannok region too large");
    EXPECT_EQ(name_at(far), "air");
    run("//load strangers");
    EXPECT_EQ(name_at(far.above()), "default:wood");
    EXPECT_LT(engine().items.traits().size(), 2000U);
}

}  // namespace
}  // namespace ostwyn
