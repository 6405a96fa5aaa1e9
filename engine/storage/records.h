#pragma once

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/storage/database.h"
#include "engine/storage/workers.h"

namespace ostwyn {

/// The database as the game sees it: a record reads as it was last put, whether or not that has reached the
/// disk. Nothing reaches the disk but by `save`, so the database always holds the world of one moment.
///
/// Any thread may `read`; the rest is for the game's thread.
class Records {
public:
    Records(Database& database, Log& log, bool in_background);

    /// Throws when the database cannot be read.
    std::optional<Record> read(const RecordKey& key) const;
    /// The serialized table under the key, as `convert` gives it. A record that is garbled or no table, or
    /// of which `convert` makes nothing, is set aside.
    template <class Convert>
    auto read_table(const RecordKey& key, Convert convert) -> decltype(convert(Value())) {
        const auto record = read(key);
        if (!record) return std::nullopt;
        if (const auto table = deserialize(record->bytes); record->is_intact && table && table->is_table())
            if (auto converted = convert(*table)) return converted;
        set_aside(key);
        return std::nullopt;
    }
    /// The names on a shelf as of the last commit: for start-up.
    std::vector<std::string> saved_names_on(std::string_view shelf) const {
        return database_.names_on(shelf);
    }

    void put(RecordKey key, RecordContent content);
    using Change = std::pair<RecordKey, RecordContent>;
    /// Puts many under one lock, as one after another would.
    void put_all(std::vector<Change> changes);
    void erase(RecordKey key) { put(std::move(key), nullptr); }
    /// Changes that `work` makes later, on a thread of its own, from what it was handed now: the next save
    /// holds them as if they were put now, after what was put before and before what is put after. A read
    /// finds them only once they are made, so they suit records that are read only at the start.
    using LaterWork = std::function<std::vector<Change>()>;
    void put_later(LaterWork work) { later_.push_back(std::move(work)); }
    /// Moves a garbled record to a name of its own, where nothing overwrites it, and logs that.
    void set_aside(const RecordKey& key);

    bool has_changes() const { return !changes_.empty() || !later_.empty(); }
    /// Starts one commit of all that was put, and of all that earlier commits failed to write.
    void save();
    /// Takes note of the commits that have ended, and logs when saving begins to fail or works again.
    void check_saves();
    void wait_for_saves();

    /// How many saves were started, and the number of the last one that is on the disk.
    std::int64_t started() const { return started_; }
    std::int64_t committed() const { return committed_; }
    bool is_failing() const { return failing_; }

private:
    /// Why a commit failed, or nothing. A text, for the thread sanitizer cannot follow a shared exception.
    using Fault = std::optional<std::string>;

    /// What one save holds while its later changes are made: those come after the rest.
    struct Saved {
        Batch put, made_later;
    };

    void prepare(Saved& saved, std::vector<LaterWork> later);
    Fault commit();

    Database& database_;
    Log& log_;

    /// A record moves through these in turn: the saves that wait for their later changes go to the writer in
    /// the order in which they were made. Only the writer changes the last.
    mutable std::mutex mutex_;
    Batch changes_;
    std::deque<std::shared_ptr<Saved>> preparing_;
    Batch to_write_, writing_;
    std::vector<LaterWork> later_;

    std::deque<std::future<Fault>> running_;
    std::int64_t started_ = 0, committed_ = 0;
    bool failing_ = false;
    /// Declared before the writer, which may wait for it, and so ends after it.
    Workers preparer_;
    Workers writer_;
};

}  // namespace ostwyn
