/*
 * Drives what happens by time: deferred calls, step listeners, node timers and periodic actions.
 * Watchers on the map and the active area only note which blocks changed, and step() reviews those
 * blocks once before it runs the timers and actions that depend on them. Deferred calls are kept
 * by the step at which they fall due.
 */
#include "engine/rules/rules.h"

#include <algorithm>
#include <utility>

#include "engine/rules/periodic_actions.h"

namespace ostwyn {

Rules::Rules(const Items& items, Map& map, const Clock& clock, const Objects& objects, ActiveArea& active,
             Random& random, Log& log, Crew& crew)
    : map_(map),
      clock_(clock),
      active_(active),
      log_(log),
      periodic_(std::make_unique<PeriodicActions>(items, map, objects, random, log, crew)),
      changed_(active.blocks()) {
    active.watch([this](Pos block) { note_change(block); });
    map.watch([this](const Map::Change& change) {
        using enum Map::Change::What;
        if (change.what == cell || change.what == whole_block ||
            (change.what == timer && !blocks_with_timers_.contains(change.block)))
            note_change(change.block);
    });
}

// The unique_ptr needs the complete PeriodicActions to delete it, and this is where that type is
// known.
Rules::~Rules() = default;

void Rules::add_periodic_action(PeriodicAction action) {
    periodic_->add(std::move(action));
}

std::vector<PeriodicAction> Rules::periodic_actions() const {
    return periodic_->all();
}

// A delay of zero or less is due at once, but step() leaves calls made in its own step to
// run_due_calls(). One deferred without delay in step 40 runs there in step 40, or else in step()
// at 41.
void Rules::after(double seconds, std::function<void()> call) {
    deferred_.emplace(clock_.steps() + steps_in(seconds), DeferredCall{clock_.steps(), std::move(call)});
}

void Rules::step(double seconds) {
    run_calls_deferred_before(clock_.steps());
    on_step.fire(log_, seconds);
    // Comes after the calls and listeners, so that what they changed already counts for the timers
    // and actions of this step.
    review_changed_blocks();
    run_timers(seconds);
    periodic_->run(clock_.steps());
}

void Rules::run_due_calls() {
    run_calls_deferred_before(clock_.steps() + 1);
}

void Rules::run_calls_deferred_before(std::int64_t step) {
    // They are taken out first, so that a call which defers itself without delay cannot hold up the step.
    std::vector<std::function<void()>> due;
    for (auto next = deferred_.begin(); next != deferred_.end() && next->first <= clock_.steps();) {
        // The iterator moves on first, because extracting an entry takes it out of the map's
        // order.
        const auto entry = next++;
        if (entry->second.deferred_in_step < step)
            due.push_back(std::move(deferred_.extract(entry).mapped().call));
    }
    for (const auto& call : due) log_.guard("a deferred call", "", call);
}

void Rules::note_change(Pos block) {
    // Catches only repeats in a row, which is cheap; the review sorts out the rest.
    if (changed_.empty() || changed_.back() != block) changed_.push_back(block);
}

void Rules::review_changed_blocks() {
    std::vector<Pos> blocks = std::exchange(changed_, {});
    if (periodic_->catch_up()) blocks.insert(blocks.end(), active_.blocks().begin(), active_.blocks().end());
    std::ranges::sort(blocks);
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());

    for (const Pos block : blocks) {
        const bool is_active = active_.contains(block);
        const Block* content = is_active ? map_.find_block(block) : nullptr;
        if (is_active && content == nullptr) {
            changed_.push_back(block);  // Its terrain is still to come.
            continue;
        }
        periodic_->review(block, content);
        if (content != nullptr && !content->timers.empty())
            blocks_with_timers_.insert(block);
        else
            blocks_with_timers_.erase(block);
    }
}

void Rules::run_timers(double seconds) {
    // A timer's callback may change the map, but the watcher writes only to `changed_`, so this
    // set holds still during the loop.
    for (const Pos block : blocks_with_timers_) map_.run_timers(block, seconds);
    std::erase_if(blocks_with_timers_, [&](Pos block) {
        const Block* content = map_.find_block(block);
        return content != nullptr && content->timers.empty();
    });
}

}  // namespace ostwyn
