// What the map keeps with a node: its metadata and its timer.

#include <algorithm>
#include <utility>

#include "engine/map/map.h"

namespace ostwyn {
namespace {

/// Steps do not add up to whole seconds exactly, and a timer must not be a step late for that.
bool is_due(const NodeTimer& timer) {
    // Ten steps of 0.1 taken from 1.0 leave about 1.4e-16 instead of 0, which counts as due here.
    return timer.remaining < 1e-6;
}

}  // namespace

Metadata& Map::meta(Pos pos) {
    const LoadedBlock* block = block_at(pos);
    // Kept among the retired ones, so the reference lasts until `finish_step`. It has no watcher,
    // so writing to it reports nothing.
    if (!block) return *retired_metadata_.emplace_back(std::make_unique<Metadata>(items_));
    std::unique_ptr<Metadata>& metadata = block->content->metadata[index_in_block(pos)];
    if (!metadata) {
        metadata = std::make_unique<Metadata>(items_);
        watch_metadata(*metadata, pos);
        // Remembered so that `finish_step` can drop the entry if it is still blank by then.
        new_metadata_.push_back(pos);
    }
    return *metadata;
}

const Metadata* Map::find_meta(Pos pos) const {
    const LoadedBlock* block = block_at(pos);
    if (!block) return nullptr;
    const auto& metadata = block->content->metadata;
    const auto found = metadata.find(index_in_block(pos));
    // A blank entry counts as none, so merely calling `meta` does not make a cell appear to have
    // metadata.
    return found == metadata.end() || found->second->is_blank() ? nullptr : found->second.get();
}

void Map::watch_metadata(Metadata& metadata, Pos pos) {
    metadata.watch([this, pos] { report(Change::What::metadata, pos); });
}

void Map::retire(std::unique_ptr<Metadata> metadata) {
    // Someone may still hold a reference and write to it during this step. That must not be
    // reported as a change to the cell it has left.
    metadata->watch(nullptr);
    retired_metadata_.push_back(std::move(metadata));
}

void Map::clear_metadata_and_timer(LoadedBlock& block, Pos pos) {
    const int index = index_in_block(pos);
    // Taken out whole instead of erased, so that the object itself can live on among the retired
    // ones.
    if (auto entry = block.content->metadata.extract(index)) {
        const bool was_blank = entry.mapped()->is_blank();
        retire(std::move(entry.mapped()));
        if (!was_blank) report(Change::What::metadata, pos);
    }
    if (block.content->timers.erase(index) > 0) report(Change::What::timer, pos);
}

void Map::finish_step() {
    retired_metadata_.clear();
    // The block may have gone since. `find_meta` gives null for blank entries, so those that were
    // filled in stay.
    for (const Pos pos : std::exchange(new_metadata_, {}))
        if (const LoadedBlock* block = block_at(pos); block && !find_meta(pos))
            block->content->metadata.erase(index_in_block(pos));
}

void Map::start_timer(Pos pos, double seconds) {
    const LoadedBlock* block = block_at(pos);
    if (!block) return;
    // A negative time becomes 0, which falls due at the next `run_timers`.
    const double interval = std::max(0.0, seconds);
    block->content->timers[index_in_block(pos)] = {interval, interval};
    report(Change::What::timer, pos);
}

void Map::run_timers(Pos block, double seconds) {
    const LoadedBlock* found = blocks_.find(block);
    if (!found) return;
    // Callbacks may start or remove timers in this block, so none is fired while the timers are
    // being walked.
    std::vector<Pos> due;
    for (auto& [index, timer] : found->content->timers) {
        const Pos pos = cell_in_block(block, index);
        timer.remaining -= seconds;
        report(Change::What::timer, pos);
        if (is_due(timer)) due.push_back(pos);
    }
    for (const Pos pos : due) fire_timer(pos);
}

void Map::fire_timer(Pos pos) {
    // An earlier timer's callback may have removed or restarted this one.
    const LoadedBlock* block = block_at(pos);
    if (!block) return;
    auto& timers = block->content->timers;
    const auto timer = timers.find(index_in_block(pos));
    if (timer == timers.end() || !is_due(timer->second)) return;
    const double interval = timer->second.interval;
    // Erased before the callback, so that a timer found here afterwards can only be a new one.
    timers.erase(timer);

    const ItemDef& timed = kind(pos);
    bool again = false;
    if (timed.on_timer) log_.guard("on_timer", timed.name, [&] { again = timed.on_timer(pos); });
    // A timer that the callback started itself stands.
    block = block_at(pos);
    // Starts again with the full interval, not counting any overshoot: with steps of 0.4, a timer
    // of 1 second fires after 1.2 and again after 2.4.
    if (again && block && !block->content->timers.contains(index_in_block(pos))) start_timer(pos, interval);
}

}  // namespace ostwyn
