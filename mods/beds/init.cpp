/*
 * Skips the night once all connected players lie in bed, and puts respawning players where they
 * last lay for such a skip. A step handler calls `check_night` at intervals; when the skip begins
 * it stores and saves everybody's position, and a delayed action then moves the clock. The saved
 * points are loaded at construction, before the respawn handler that looks them up is added.
 */
#include <algorithm>

#include "mods/beds/beds.h"
#include "mods/beds/nodes.h"

namespace ostwyn::beds {
namespace {

constexpr std::string_view spawns_file = "beds_player_spawns";
constexpr double check_interval = 2;
constexpr double seconds_to_fall_asleep = 2;

// Times of day.
constexpr double nightfall = 0.805;
constexpr double dawn = 0.2;
constexpr double waking_time = 0.23;

}  // namespace

Beds::Beds(Engine& engine) : engine_(engine) {
    register_beds(engine);
    load_spawns();

    engine.rules.on_step.add([this](double seconds) {
        // The step that runs the check adds no time of its own: with steps of 0.5 seconds, four
        // bring the count to 2 and the fifth checks.
        if (seconds_since_check_ < check_interval) {
            seconds_since_check_ += seconds;
        } else {
            seconds_since_check_ = 0;
            check_night();
        }
    });
    engine.players.on_respawn.add([this](Respawn& respawn) {
        const auto spawn = beds_player_spawns.find(respawn.player.name());
        if (spawn == beds_player_spawns.end()) return;
        respawn.player.set_position(spawn->second);
        respawn.placed = true;
    });
    engine.packages.log_loaded("beds");
}

int Beds::player_in_bed() const {
    return static_cast<int>(std::ranges::count_if(engine_.players.connected(), [this](const Player& player) {
        return lies_in_bed(engine_.map, player);
    }));
}

void Beds::check_night() {
    const double time = engine_.clock.time_of_day();
    // Night spans midnight, so it is whatever lies outside dawn to nightfall: 0.9 and 0.1 are
    // night, 0.5 is not. The pending flag prevents a second announcement during the delay.
    if (skip_is_pending_ || (time >= dawn && time <= nightfall)) return;
    const std::vector<Player> players = engine_.players.connected();
    // With nobody connected, 0 sleepers of 0 players would pass as everyone.
    if (players.empty() || player_in_bed() != std::ssize(players)) return;

    engine_.chat.announce("Good night!!!");
    skip_is_pending_ = true;
    engine_.rules.after(seconds_to_fall_asleep, [this] {
        // The waking time lies past dawn, so the next check finds day and does not start another
        // skip.
        engine_.clock.set_time_of_day(waking_time);
        skip_is_pending_ = false;
    });
    for (const Player& player : players) beds_player_spawns[player.name()] = player.position();
    save_spawns();
}

void Beds::load_spawns() {
    const Value saved = engine_.files.read_table(spawns_file).value_or(Value());
    // Entries that hold no point are passed over.
    for (const auto& [name, entry] : saved.table())
        if (const auto point = entry.point()) beds_player_spawns[name] = *point;
}

void Beds::save_spawns() {
    const Value::Table table(beds_player_spawns.begin(), beds_player_spawns.end());
    if (!engine_.files.write_table(spawns_file, table))
        engine_.log.error("The respawn points could not be written to ", spawns_file);
}

}  // namespace ostwyn::beds
