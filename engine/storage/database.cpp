/*
 * Keeps the world's records in one SQLite file, with a lock on its folder against other servers.
 * Writing and reading have a connection and a mutex each, so a read does not queue behind a
 * commit. Contents are sealed with a checksum on the way in and checked on the way out, where
 * damage is reported in the Record rather than thrown. Opening goes in a fixed order: the lock,
 * the writer, which creates the table, the reader, and then the choice of terrain.
 */
#include "engine/storage/database.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/text.h"
#include "engine/storage/sqlite.h"

namespace ostwyn {
namespace {

constexpr std::size_t checksum_size = 8;

/// SQLite notices damage to its own structure, but none to what it holds. This is 64-bit FNV-1a,
/// little-endian.
std::string checksum_of(const RecordKey& key, std::string_view content) {
    std::uint64_t sum = 0xCBF29CE484222325U;
    // The key is summed too, so content that turns up under another key does not pass as intact.
    for (const std::string_view part : {key.shelf, std::string_view(key.name), content})
        for (const char byte : part) sum = (sum ^ static_cast<std::uint8_t>(byte)) * 0x100000001B3U;

    std::string bytes;
    for (; bytes.size() < checksum_size; sum >>= 8) bytes += static_cast<char>(sum);
    return bytes;
}

// The checksum goes at the end: 3 bytes of content are stored as 11.
std::string sealed(const RecordKey& key, std::string content) {
    content += checksum_of(key, content);
    return content;
}

/// A garbled record keeps all its bytes, for it may have been cut off.
Record unsealed(const RecordKey& key, std::string_view stored) {
    // Of 11 stored bytes the first 3 are content. With fewer than 8 the content is empty, and what
    // is left is too short to match a checksum.
    const std::string_view content = stored.substr(0, stored.size() - std::min(stored.size(), checksum_size));
    const bool is_intact = stored.substr(content.size()) == checksum_of(key, content);
    return {std::string(is_intact ? content : stored), is_intact};
}

sqlite::Connection open_for_writing(const std::filesystem::path& file) {
    // Looked up before connecting, since SQLite may create this file itself.
    const bool had_log = std::filesystem::exists(file.string() + "-wal");
    sqlite::Connection connection(file);

    int format = 0;
    sqlite::Statement(connection, "PRAGMA user_version").run({}, [&](std::string_view number) {
        format = parse_whole(number).value_or(0);
    });
    // Has to come before the statements below, which write to the file. If there was a log,
    // closing would otherwise merge it into the database and remove it.
    if (format > database_format) {
        if (had_log) connection.leave_log_on_closing();
        throw std::runtime_error(concat("it was saved in a newer format (", format,
                                        ") than this server can read (", database_format, ")"));
    }

    // With a write-ahead log, readers go on during a commit, and FULL syncs the log at each
    // commit.
    connection.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    // A new file has version 0. Table and version are set in one transaction, so a crash cannot
    // leave one without the other.
    if (format == 0) {
        connection.execute(concat("BEGIN; CREATE TABLE records (shelf BLOB, name BLOB, content BLOB, ",
                                  "PRIMARY KEY (shelf, name)); PRAGMA user_version = ", database_format,
                                  "; COMMIT")
                               .c_str());
    }
    return connection;
}

}  // namespace

/// The system lets go of this lock however the process ends, so a crash leaves nothing to clear away.
class Database::FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (descriptor_ < 0) throw std::system_error(errno, std::generic_category());
        // Fails at once instead of waiting while another process holds the lock.
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;

        // Saved first, because close may change errno. The descriptor is closed by hand, as no
        // destructor runs when a constructor throws.
        const int cause = errno;
        ::close(descriptor_);
        if (cause == EWOULDBLOCK) throw std::runtime_error("it is in use by another server");
        throw std::system_error(cause, std::generic_category());
    }
    // A copy would close the same descriptor a second time.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { ::close(descriptor_); }

private:
    int descriptor_;
};

// The order of the members matters: the connection opens and creates the table before the
// statements are prepared on it, and outlives them.
struct Database::Writer {
    explicit Writer(const std::filesystem::path& file) : connection(open_for_writing(file)) {}

    std::mutex mutex;
    sqlite::Connection connection;
    sqlite::Statement put{connection,
                          "INSERT INTO records VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET content = ?3"};
    sqlite::Statement erase{connection, "DELETE FROM records WHERE shelf = ? AND name = ?"};
};

struct Database::Reader {
    explicit Reader(const std::filesystem::path& file) : connection(file) {
        // Waits up to 1000 milliseconds for a locked database before a read fails.
        connection.execute("PRAGMA busy_timeout = 1000");
    }

    std::mutex mutex;
    sqlite::Connection connection;
    sqlite::Statement content{connection, "SELECT content FROM records WHERE shelf = ? AND name = ?"};
    sqlite::Statement names{connection, "SELECT name FROM records WHERE shelf = ? ORDER BY name"};
};

Database::Database(const std::filesystem::path& folder, TerrainChoice for_new_world) {
    // The members go away in reverse order, so the folder stays locked until both connections are
    // closed.
    try {
        std::filesystem::create_directories(folder);
        lock_ = std::make_unique<FolderLock>(folder);
        writer_ = std::make_unique<Writer>(folder / database_file);
        reader_ = std::make_unique<Reader>(folder / database_file);
        settle_terrain(for_new_world);
    } catch (const std::exception& fault) {
        throw std::runtime_error(
            concat("The world in ", folder.string(), " cannot be opened: ", fault.what()));
    }
}

// Defined here, where the types behind the pointers are complete.
Database::~Database() = default;

void Database::settle_terrain(TerrainChoice for_new_world) {
    // Plain digits, since a serialized table's numbers cannot hold every seed.
    const RecordKey key{shelf::world, "terrain"};
    if (const auto record = read(key)) {
        // "42 1" gives seed 42 and flat terrain. An existing world keeps its own choice, and
        // for_new_world is then ignored.
        if (!record->is_intact || !(std::istringstream(record->bytes) >> terrain_.seed >> terrain_.flat))
            throw std::runtime_error("the record of its seed is garbled");
    } else {
        terrain_ = for_new_world;
        commit({{key, fixed_content(concat(terrain_.seed, terrain_.flat ? " 1" : " 0"))}});
    }
}

std::optional<Record> Database::read(const RecordKey& key) const {
    const std::scoped_lock lock(reader_->mutex);
    std::optional<Record> record;
    // Without a matching row the callback does not run and the result stays empty.
    reader_->content.run({key.shelf, key.name},
                         [&](std::string_view bytes) { record = unsealed(key, bytes); });
    return record;
}

std::vector<std::string> Database::names_on(std::string_view shelf) const {
    const std::scoped_lock lock(reader_->mutex);
    std::vector<std::string> names;
    reader_->names.run({shelf}, [&](std::string_view name) { names.emplace_back(name); });
    return names;
}

void Database::commit(const Batch& batch) {
    const std::scoped_lock lock(writer_->mutex);
    try {
        // Takes the write lock at the start rather than at the first change.
        writer_->connection.execute("BEGIN IMMEDIATE");
        for (const auto& [key, content] : batch) {
            // Content is produced here, inside the transaction and on the committing thread, so a
            // failure in it undoes the whole batch.
            if (content)
                writer_->put.run({key.shelf, key.name, sealed(key, content())});
            else
                writer_->erase.run({key.shelf, key.name});
        }
        writer_->connection.execute("COMMIT");
    } catch (...) {
        // Ends the transaction, so that the next commit can begin a new one.
        writer_->connection.roll_back();
        throw;
    }
}

}  // namespace ostwyn
