/*
 * Builds block records by hand, packs them to bytes and unpacks those again. One record varies
 * from cell to cell and one is uniform, so both shapes go through the format. The remaining tests
 * spoil either the packed bytes or the record before packing, and expect unpack_block to give
 * nothing.
 */
#include "engine/storage/block_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostwyn {
namespace {

// Kinds repeat every 3 cells and bytes every 256. Cell 300 is kind 700 with byte 300 - 256 = 44,
// complement 211 and light 44 / 7 = 6. Metadata sits at 4095, the last valid index.
BlockRecord varied_record() {
    BlockRecord record{.kind_names = {{0, "air"}, {700, "test:rock"}},
                       .metadata = {{4095, Value::Table{{"owner", "ann"}}}},
                       .timers = {{17, {.interval = 3, .remaining = 0.1}}}};
    std::vector<Cell> cells;
    for (int i = 0; i < block_volume; ++i) {
        const auto byte = static_cast<std::uint8_t>(i);
        cells.push_back({static_cast<KindId>(i % 3 == 0 ? 700 : 0), byte, static_cast<std::uint8_t>(~byte)});
        record.lights.push_back(byte / 7);
    }
    record.cells = PackedCells(cells);
    return record;
}

// One light stands for the whole block here, where the varied record has one per cell.
BlockRecord uniform_record() {
    return {.kind_names = {{9, "test:rock"}}, .cells = PackedCells(Cell{9, 0, 2}), .lights = {0xf0}};
}

TEST(BlockFormat, ReadsBackWhatWasPacked) {
    for (const BlockRecord& record : {varied_record(), uniform_record()}) {
        const auto read = unpack_block(pack_block(record));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->kind_names, record.kind_names);
        EXPECT_EQ(read->cells.unpacked(), record.cells.unpacked());
        EXPECT_EQ(read->lights, record.lights);
        EXPECT_EQ(read->metadata, record.metadata);
        // Equal sizes plus a successful at() for each index mean that no timer was lost or added.
        ASSERT_EQ(read->timers.size(), record.timers.size());
        for (const auto& [index, timer] : record.timers) {
            EXPECT_EQ(read->timers.at(index).interval, timer.interval);
            EXPECT_EQ(read->timers.at(index).remaining, timer.remaining);
        }
    }
}

TEST(BlockFormat, RefusesBytesThatAreCutOffOrFollowedByMore) {
    for (const std::string& bytes : {pack_block(varied_record()), pack_block(uniform_record())}) {
        for (std::size_t size = 0; size < bytes.size(); ++size)
            EXPECT_FALSE(unpack_block(bytes.substr(0, size))) << size;
        EXPECT_FALSE(unpack_block(bytes + '\0'));
    }
}

TEST(BlockFormat, AFlippedBitNeverGivesOtherCells) {
    const BlockRecord record = varied_record();
    const std::string bytes = pack_block(record);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string garbled = bytes;
        // The shift binds tighter than the xor, so byte 10 has bit 10 % 8 = 2 flipped, a mask of
        // 4.
        garbled[i] = static_cast<char>(garbled[i] ^ 1 << i % 8);
        const auto read = unpack_block(garbled);
        EXPECT_TRUE(!read || read->cells.unpacked() == record.cells.unpacked()) << i;
    }
}

TEST(BlockFormat, RefusesARecordThatContradictsItself) {
    const std::pair<const char*, void (*)(BlockRecord&)> faults[] = {
        {"a kind without a name", [](BlockRecord& record) { record.cells.set(5, Cell{3}); }},
        {"too little light", [](BlockRecord& record) { record.lights.pop_back(); }},
        {"no light", [](BlockRecord& record) { record.lights.clear(); }},
        {"metadata outside the block", [](BlockRecord& record) { record.metadata[4096] = Value::Table(); }},
        {"metadata that is no table", [](BlockRecord& record) { record.metadata[0] = 7; }},
        {"a timer that is no number", [](BlockRecord& record) { record.timers[0].remaining = std::nan(""); }},
    };
    for (const auto& [fault, spoil] : faults) {
        // A fresh record each time keeps one fault from hiding behind another.
        BlockRecord record = varied_record();
        spoil(record);
        EXPECT_FALSE(unpack_block(pack_block(record))) << fault;
    }
}

}  // namespace
}  // namespace ostwyn
