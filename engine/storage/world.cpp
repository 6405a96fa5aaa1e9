#include "engine/storage/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ostwyn {
namespace {

/// A crash may cost 2 seconds, which leaves half a second for the commit.
constexpr int steps_between_saves = 30;
/// The game time that a crash may cost when nothing else has happened.
constexpr double idle_seconds_between_saves = 30;

RecordKey clock_key() {
    return {shelf::world, "clock"};
}

std::optional<Clock> clock_from(const Value& table) {
    constexpr double most_steps = 0x1p53;
    const auto steps = table["steps"].number(), time_of_day = table["time_of_day"].number();
    if (!steps || *steps < 0 || *steps > most_steps || !time_of_day) return std::nullopt;

    Clock clock;
    clock.restore(static_cast<std::int64_t>(*steps), *time_of_day);
    return clock;
}

Clock restore_clock(Records& records, Clock& clock) {
    return clock = records.read_table(clock_key(), clock_from).value_or(Clock());
}

}  // namespace

World::World(Database& database, Parts parts, bool in_background, int view_range)
    : parts_(parts),
      in_background_(in_background),
      records_(database, parts.log, in_background),
      saved_clock_(restore_clock(records_, parts.clock)),
      blocks_(records_, parts.items, parts.map, parts.terrain, parts.clock, parts.log, parts.crew,
              in_background),
      views_(blocks_, view_range),
      entities_(records_, parts.objects, parts.active_area, parts.clock, parts.log),
      players_(records_, parts.players, parts.privileges, parts.crew) {
    parts.map.set_loader(
        [](const Area&) { throw std::logic_error("the map cannot be loaded before all packages have"); });
}

void World::open_map() {
    parts_.terrain.prepare();
    parts_.map.set_loader([this](const Area& cells) { blocks_.load(blocks_of(cells)); });
    // Generated now, so that the step in which the first player joins need not wait for it.
    if (in_background_) parts_.players.spawn_point();
}

void World::follow_players() {
    // A block wakes when it is both active and loaded, whichever comes last.
    std::vector<Pos> woken = parts_.active_area.update(parts_.objects);
    blocks_.take_in_requested();
    views_.follow(parts_.objects.players());
    for (const Pos block : blocks_.take_arrivals()) {
        parts_.liquids.forget(block);
        if (parts_.active_area.contains(block)) woken.push_back(block);
    }

    std::ranges::sort(woken);
    woken.erase(std::unique(woken.begin(), woken.end()), woken.end());
    for (const Pos block : woken) wake(block);
}

void World::wake(Pos block) {
    if (!parts_.map.find_block(block)) return;
    parts_.liquids.wake(block);
    entities_.activate_in(block);
}

void World::begin_step() {
    follow_players();
    entities_.store_outside();
}

void World::finish_step() {
    for (const Pos block : blocks_.unload_unneeded()) parts_.liquids.forget(block);
    records_.check_saves();
    if (files_are_saved()) parts_.files.carry_out_removals();

    // The blocks are copied a step ahead, which leaves the step of the save only those that change again.
    if (++steps_since_routine_save_ == steps_between_saves - 1) blocks_.record_changes();
    if (steps_since_routine_save_ < steps_between_saves) return;
    steps_since_routine_save_ = 0;
    record_changes();
    if (records_.has_changes() || records_.is_failing() || clock_needs_saving()) save();
}

bool World::settle() {
    if (files_are_saved()) return true;
    // While the disk fails, a server leaves the trying to the routine saves rather than stall every step.
    if (in_background_ && records_.is_failing()) return false;

    record_changes();
    save();
    return wait_for_saves();
}

bool World::close() {
    record_changes();
    save();
    if (!wait_for_saves()) return false;

    parts_.files.mark_stopped(records_);
    records_.save();
    return wait_for_saves();
}

void World::record_changes() {
    entities_.record_changes();
    players_.record_changes();
    blocks_.record_changes();
    if (!parts_.files.has_changes()) return;
    parts_.files.record_changes(records_);
    save_with_files_ = records_.started() + 1;
}

bool World::clock_needs_saving() const {
    const Clock& clock = parts_.clock;
    const double seconds = clock.game_time() - saved_clock_.game_time();
    const double jump = clock.time_of_day() - saved_clock_.time_of_day() - seconds / day_seconds;
    const bool was_set = std::abs(std::remainder(jump, 1.0)) > step_seconds / day_seconds;
    return was_set || seconds >= idle_seconds_between_saves ||
           (in_background_ && !parts_.objects.players().empty());
}

void World::save() {
    saved_clock_ = parts_.clock;
    const Value table =
        Value::Table{{"steps", saved_clock_.steps()}, {"time_of_day", saved_clock_.time_of_day()}};
    records_.put(clock_key(), fixed_content(serialize(table)));
    records_.save();
}

bool World::files_are_saved() const {
    return !parts_.files.has_changes() && records_.committed() >= save_with_files_;
}

bool World::wait_for_saves() {
    records_.wait_for_saves();
    if (records_.is_failing()) return false;
    parts_.files.carry_out_removals();
    return true;
}

}  // namespace ostwyn
