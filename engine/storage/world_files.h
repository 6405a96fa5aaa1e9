#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace ostwyn {

class Database;
class Log;
class Records;

/// The packages' files in the world folder, named by their paths inside it, such as "npc_data/index.txt". A
/// name that would lead out of the folder names no file. Writing creates the folders that it needs.
///
/// These files are part of the world's state: the transaction that follows a write records the content too,
/// so that after a crash they come back as of the same moment as everything else.
class WorldFiles {
public:
    /// Brings the files back in line with the database where a crash or a fault has parted them.
    WorldFiles(std::filesystem::path folder, Database& database, Log& log);

    /// Empty for a name that names no file.
    std::filesystem::path path_of(std::string_view name) const;
    bool exists(std::string_view name) const;
    /// The names of the files in a folder, without the folder, sorted. Files that were set aside, and drafts
    /// that a crash left behind, are not among them.
    std::vector<std::string> list(std::string_view folder) const;

    std::optional<std::string> read(std::string_view name) const;
    /// The file's first line as a serialized table. A file that holds none is set aside under a new name and
    /// logged, and the content of the last save is put back. Nothing when there is no file, or no such
    /// content.
    std::optional<Value> read_table(std::string_view name);

    /// Replaces the file whole. On failure, which is the caller's to report, the file stays as it was.
    [[nodiscard]] bool write_table(std::string_view name, const Value& table);
    /// The file counts as gone at once, but leaves the disk only after the next save.
    void remove(std::string_view name);

    /// For players' documents, which are no part of the world's state: replaced atomically, and that is all.
    [[nodiscard]] bool write_document(std::string_view name, std::string_view content);

    // The rest is for the engine.

    bool has_changes() const { return !changed_.empty(); }
    void record_changes(Records& records);
    /// To be called once every recorded change is committed.
    void carry_out_removals();
    /// Notes that files and database agree, so that the next start takes any difference for the operator's
    /// own edit.
    void mark_stopped(Records& records);

private:
    void reconcile();
    /// Gives what the file holds afterwards.
    std::string reconcile_file(const std::string& name, const std::string& recorded, bool stopped);
    /// Makes sure that the database knows the file as it is now, before the game first changes it.
    bool track(const std::string& name);
    bool set_aside(const std::string& name, std::string_view reason);
    bool put_back(const std::string& name, const std::string& content);
    bool write(std::string_view name, std::string_view content);

    std::filesystem::path folder_;
    Database& database_;
    Log& log_;
    /// What the files that the game has written should hold; empty for one that should not exist.
    std::map<std::string, std::string, std::less<>> tracked_;
    std::set<std::string, std::less<>> changed_, to_remove_;
};

}  // namespace ostwyn
