#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostwyn {

inline constexpr std::string_view database_file = "world.sqlite";
inline constexpr int database_format = 1;

/// The kinds of record, and what the records on each shelf are named by.
namespace shelf {
/// "terrain", "clock", "privileges" and "stopped".
inline constexpr std::string_view world = "world";
/// The chunk's place. The record is empty: it marks that all the chunk's blocks exist.
inline constexpr std::string_view chunk = "chunk";
/// The block's place.
inline constexpr std::string_view block = "block";
/// The place of the entity's block and its serial.
inline constexpr std::string_view stored_entity = "stored entity";
/// The entity's serial.
inline constexpr std::string_view live_entity = "live entity";
inline constexpr std::string_view player = "player";
/// The file's path in the world folder. An empty record says that there is no such file.
inline constexpr std::string_view file = "file";
/// The shelf and name of a record that could not be read, and a number.
inline constexpr std::string_view set_aside = "set aside";
}  // namespace shelf

struct RecordKey {
    std::string_view shelf;
    std::string name;

    auto operator<=>(const RecordKey&) const = default;
};

struct Record {
    std::string bytes;
    /// False when the bytes are not those that were written under this key.
    bool is_intact = true;
};

/// Gives a record's bytes on whichever thread asks for them, so that the game's thread need not pack them.
using RecordContent = std::function<std::string()>;

inline RecordContent fixed_content(std::string bytes) {
    return [bytes = std::move(bytes)] { return bytes; };
}

/// Records to write together. One without content is erased.
using Batch = std::map<RecordKey, RecordContent>;

struct TerrainChoice {
    std::uint64_t seed = 1;
    bool flat = false;
};

/// The world's records, in one SQLite file, each followed by a checksum. Any thread may use it, and reading
/// never waits for a commit. Every failure is thrown.
class Database {
public:
    /// Creates the world if there is none, and keeps other servers out of the folder while it lives. A
    /// database of a newer format is refused untouched.
    Database(const std::filesystem::path& folder, TerrainChoice for_new_world);
    ~Database();

    TerrainChoice terrain() const { return terrain_; }

    std::optional<Record> read(const RecordKey& key) const;
    std::vector<std::string> names_on(std::string_view shelf) const;
    /// All of the batch or none of it, synced to the disk.
    void commit(const Batch& batch);

private:
    class FolderLock;
    struct Writer;
    struct Reader;

    void settle_terrain(TerrainChoice for_new_world);

    std::unique_ptr<FolderLock> lock_;
    std::unique_ptr<Writer> writer_;
    std::unique_ptr<Reader> reader_;
    TerrainChoice terrain_;
};

}  // namespace ostwyn
