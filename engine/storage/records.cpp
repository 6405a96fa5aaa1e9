#include "engine/storage/records.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace ostwyn {
namespace {

/// Moves all of `newer` into `older`, where it replaces records of the same keys.
void fold_into(Batch& older, Batch& newer) {
    // Mostly the older is empty, for the last commit has ended.
    if (older.empty()) return older.swap(newer);
    older.merge(newer);
    for (auto& [key, content] : newer) older[key] = std::move(content);
    newer.clear();
}

}  // namespace

Records::Records(Database& database, Log& log, bool in_background)
    : database_(database), log_(log), preparer_(in_background ? 1 : 0), writer_(in_background ? 1 : 0) {}

std::optional<Record> Records::read(const RecordKey& key) const {
    std::unique_lock lock(mutex_);
    std::vector<const Batch*> newest_first{&changes_};
    for (auto saved = preparing_.rbegin(); saved != preparing_.rend(); ++saved)
        newest_first.insert(newest_first.end(), {&(*saved)->made_later, &(*saved)->put});
    newest_first.insert(newest_first.end(), {&to_write_, &writing_});
    for (const Batch* batch : newest_first) {
        const auto found = batch->find(key);
        if (found == batch->end()) continue;

        const RecordContent content = found->second;
        lock.unlock();
        return content ? std::optional(Record{content()}) : std::nullopt;
    }
    lock.unlock();
    return database_.read(key);
}

void Records::put(RecordKey key, RecordContent content) {
    const std::scoped_lock lock(mutex_);
    changes_.insert_or_assign(std::move(key), std::move(content));
}

void Records::put_all(std::vector<Change> changes) {
    // In the order of the keys, each goes in just after the one before, without a search. A later change of a
    // key still replaces an earlier. The order is found on indices, which move more cheaply than changes.
    std::vector<std::uint32_t> order(changes.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {},
                             [&](std::uint32_t index) -> const RecordKey& { return changes[index].first; });

    // What a change replaces may be a copy of a whole block; those are freed on the writer's thread.
    std::vector<RecordContent> replaced;
    {
        const std::scoped_lock lock(mutex_);
        auto next = changes_.begin();
        for (const std::uint32_t index : order) {
            auto& [key, content] = changes[index];
            const auto at = changes_.try_emplace(next, std::move(key));
            if (at->second) replaced.push_back(std::move(at->second));
            at->second = std::move(content);
            next = std::next(at);
        }
    }
    if (!replaced.empty()) writer_.run([replaced = std::move(replaced)] {});
}

void Records::set_aside(const RecordKey& key) {
    RecordKey aside{shelf::set_aside};
    int number = 0;
    do aside.name = concat(key.shelf, " ", key.name, " #", ++number);
    while (read(aside));

    log_.error("The record of the ", key.shelf, " ", key.name, " is garbled. It is set aside in ",
               database_file, " as \"", aside.name, "\".");
    put(std::move(aside), fixed_content(read(key).value_or(Record()).bytes));
    erase(key);
}

void Records::save() {
    ++started_;
    std::shared_ptr<Saved> saved;
    {
        const std::scoped_lock lock(mutex_);
        if (later_.empty() && preparing_.empty()) {
            fold_into(to_write_, changes_);
        } else {
            // Behind a save that is still being prepared, even one without later changes waits its turn.
            saved = std::make_shared<Saved>();
            saved->put.swap(changes_);
            preparing_.push_back(saved);
        }
    }
    if (!saved) {
        running_.push_back(writer_.run([this] { return commit(); }));
        return check_saves();
    }

    auto prepared = preparer_.run(
        [this, saved, later = std::exchange(later_, {})]() mutable { prepare(*saved, std::move(later)); });
    running_.push_back(writer_.run([this, prepared = std::move(prepared)] {
        prepared.wait();
        return commit();
    }));
    check_saves();
}

void Records::prepare(Saved& saved, std::vector<LaterWork> later) {
    Batch made;
    try {
        for (const LaterWork& work : later)
            for (auto& [key, content] : work()) made.insert_or_assign(std::move(key), std::move(content));
    } catch (const std::exception& fault) {
        // What was put before still goes to the disk.
        log_.error("A save could not make all of its records: ", fault.what());
        made.clear();
    } catch (...) {
        log_.error("A save could not make all of its records.");
        made.clear();
    }
    const std::scoped_lock lock(mutex_);
    saved.made_later.swap(made);
    // Saves are prepared one at a time, in the order in which they were made, so this is the oldest.
    fold_into(to_write_, saved.put);
    fold_into(to_write_, saved.made_later);
    preparing_.pop_front();
}

Records::Fault Records::commit() {
    {
        const std::scoped_lock lock(mutex_);
        fold_into(writing_, to_write_);
    }
    try {
        database_.commit(writing_);
    } catch (const std::exception& fault) {
        return fault.what();
    }

    // Freed after the lock is given up, which the game's thread may be waiting for.
    Batch written;
    const std::scoped_lock lock(mutex_);
    written.swap(writing_);
    return std::nullopt;
}

void Records::check_saves() {
    while (!running_.empty() && is_ready(running_.front())) {
        const Fault fault = running_.front().get();
        running_.pop_front();
        if (!fault) committed_ = started_ - std::ssize(running_);

        if (fault && !failing_)
            log_.error("The world cannot be saved: ", *fault,
                       ". Earlier saves are intact, and saving will be tried again.");
        if (!fault && failing_) log_.action("The world is being saved again.");
        failing_ = fault.has_value();
    }
}

void Records::wait_for_saves() {
    if (!running_.empty()) running_.back().wait();
    check_saves();
}

}  // namespace ostwyn
