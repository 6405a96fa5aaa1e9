/*
 * Takes players through joining, dying, respawning and leaving, and turns them into stored records
 * and back. Joining loads a record, adds the live player and then runs the handlers; leaving runs
 * the handlers first and removes the player last. The store must be set before anyone joins or
 * leaves, because calling its empty functions throws.
 */
#include "engine/actions/players.h"

namespace ostwyn {
namespace {

constexpr std::size_t max_name_length = 20;

/// How far above the spawn cell a player is lifted when it has been built over.
constexpr int max_spawn_lift = 32;

}  // namespace

bool is_valid_player_name(std::string_view name) {
    return is_plain_name(name) && name.size() <= max_name_length;
}

Players::Players(Map& map, const Terrain& terrain, Objects& objects, DroppedItems& dropped_items,
                 DetachedInventories& detached, Screens& screens, Privileges& privileges,
                 const Config& config, Log& log)
    : on_death(objects.on_death),
      map_(map),
      terrain_(terrain),
      objects_(objects),
      dropped_items_(dropped_items),
      detached_(detached),
      screens_(screens),
      privileges_(privileges),
      config_(config),
      log_(log) {
    // Death closes the open screen through dismiss, so no screen handler hears of it.
    on_death.add([this](const Player& player) { screens_.dismiss(player); });
}

Player Players::join(std::string_view name, std::optional<Vec3> position) {
    if (!is_valid_player_name(name) || find(name)) return {};

    const std::optional<StoredPlayer> known = store_.load(name);
    StoredPlayer record = known.value_or(StoredPlayer{.name = std::string(name)});
    // A given position wins over the stored one. Only a newcomer without one needs the spawn
    // point, which may load terrain.
    if (position || !known) record.position = position ? *position : spawn_point();

    const Player player = objects_.add_player(record);
    // These are the belongings that record_of took from detached inventories. They are handed over
    // once the live player exists to receive them.
    for (const ItemStack& stack : record.laid_out) dropped_items_.give_or_drop(player, stack);
    log_.info(name, " joins the game");

    if (!known) {
        const auto granted = split(config_.text("new_player_privileges").value_or("money"), ", ");
        // Granting also creates the entry that Privileges::knows looks for, and comes before the
        // handlers so that they see the privileges.
        privileges_.grant(name, {granted.begin(), granted.end()});
        on_first_join.fire(log_, player);
    }
    on_join.fire(log_, player);
    return player;
}

void Players::leave(const Player& player) {
    if (!player) return;
    on_leave.fire(log_, player);
    screens_.dismiss(player);
    detached_.remove_all_for(player);
    player.detach();
    // The record is read from the live player, so this must come before remove_player.
    store_.keep(record_of(player));
    log_.info(player.name(), " leaves the game");
    objects_.remove_player(player);
}

void Players::respawn(const Player& player) {
    if (!player || !player.is_dead()) return;
    // Health is restored before the handlers run, so they meet a living player.
    player.force_hp(max_health);
    player.set_breath(max_breath);
    Respawn respawn{player};
    on_respawn.fire(log_, respawn);
    if (!respawn.placed) player.set_position(spawn_point());
}

StoredPlayer Players::record_of(const Player& player, bool with_inventory) const {
    StoredPlayer record = objects_.record_of(player, with_inventory);
    record.laid_out = detached_.belongings_of(player);
    return record;
}

Vec3 Players::spawn_point() {
    if (const auto fixed = parse_pos(config_.text("static_spawnpoint").value_or(""))) return *fixed;

    const Pos ground_level = terrain_.spawn_cell();
    // The top cell leaves room for the head of a player lifted all the way: from ground at 10,
    // feet may reach 42 and the head 43.
    map_.load({ground_level, ground_level.above(max_spawn_lift + 1)});
    Pos feet = ground_level;
    // Climbs until feet and head are both free of walkable nodes, or gives up after
    // `max_spawn_lift` cells and uses that height as it is.
    while (feet.y < ground_level.y + max_spawn_lift &&
           (map_.kind(feet).walkable || map_.kind(feet.above()).walkable))
        feet = feet.above();
    // Half a node below the centre is the bottom of the cell, where the feet stand.
    return feet.centre().raised(-0.5);
}

}  // namespace ostwyn
