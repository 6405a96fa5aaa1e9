#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/map/block.h"

namespace ostwyn {

/// A block as plain data that refers to nothing in the running game, so any thread may pack or unpack it.
struct BlockRecord {
    /// What the kind ids in `cells` stand for. They mean nothing outside this record.
    std::map<KindId, std::string> kind_names;
    PackedCells cells{Cell{}};
    /// One when all are alike, else all of them.
    std::vector<PackedLight> lights;
    /// By cell index.
    std::map<int, Value> metadata;
    std::map<int, NodeTimer> timers;
};

BlockRecord record_of(const Block& block, const Items& items);
/// Aliases resolve here, and an unknown kind gets an id under which it survives.
std::unique_ptr<Block> block_from(BlockRecord record, Items& items);

/// A byte that says whether the rest is plain (0) or a zstd frame with a checksum (1), and then:
///
///     u16 kinds      each: u16 id, text name
///     u16 cells      1 or 4096: their u16 ids, then their param1s, then their param2s
///     u16 lights     1 or 4096 bytes
///     u16 metadata   each: u16 cell index, text serialized table
///     u16 timers     each: u16 cell index, f64 interval, f64 remaining
///
/// Numbers are little-endian, and a text is a u32 length and so many bytes.
std::string pack_block(const BlockRecord& record);
/// Nothing for bytes that are cut off, garbled or followed by more. Safe on any input.
std::optional<BlockRecord> unpack_block(std::string_view bytes);

}  // namespace ostwyn
