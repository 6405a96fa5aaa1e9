/*
 * Reads and writes the records of players and of privileges. Players calls the two functions
 * handed over in the constructor, one to load a player by name and one to keep a player's last
 * state. For connected players, record_changes compares each with the record in recorded_, in
 * parallel, and puts only those that differ. Records are immutable and shared between recorded_
 * and the contents waiting to be saved.
 */
#include "engine/storage/player_store.h"

#include <optional>
#include <tuple>
#include <utility>

namespace ostwyn {
namespace {

RecordKey privileges_key() {
    return {shelf::world, "privileges"};
}

Value table_of(const StoredPlayer& player, const Value& inventory) {
    return Value::Table{
        {"position", player.position},
        {"look", player.look},
        {"hp", player.hp},
        {"breath", player.breath},
        {"inventory", inventory},
        {"laid_out", Value::list_of(player.laid_out, [](const ItemStack& stack) { return to_value(stack); })},
    };
}

std::optional<StoredPlayer> player_from(std::string_view name, const Value& table) {
    const auto position = table["position"].point(), look = table["look"].point();
    const auto hp = table["hp"].whole(), breath = table["breath"].whole();
    // A missing or mistyped field gives up the whole record, which read_table then sets aside.
    if (!position || !look || !hp || !breath || !table["inventory"].is_table() ||
        !table["laid_out"].is_list())
        return std::nullopt;

    StoredPlayer player{std::string(name), *position, *look, *hp, *breath, table["inventory"]};
    for (const Value& stack : table["laid_out"].list()) player.laid_out.push_back(stack_from(stack));
    return player;
}

/// All but the inventory.
auto state_of(const StoredPlayer& player) {
    // These are references into the player, so it must outlive the comparison. Inventories are
    // compared by their revisions instead.
    return std::tie(player.position, player.look, player.hp, player.breath, player.laid_out);
}

}  // namespace

PlayerStore::PlayerStore(Records& records, Players& players, Privileges& privileges, Crew& crew)
    : records_(records), players_(players), privileges_(privileges), crew_(crew) {
    if (const auto held =
            records.read_table(privileges_key(), [](const Value& all) { return std::optional(all); }))
        privileges.restore(*held);
    // Read after restoring, so that the restored privileges do not count as a change at the first
    // save.
    recorded_privileges_ = privileges.revision();

    players.set_store({
        .load =
            [this](std::string_view name) {
                return records_.read_table({shelf::player, std::string(name)},
                                           [name](const Value& table) { return player_from(name, table); });
            },
        .keep =
            [this](StoredPlayer player) {
                // Without this, a player who comes back could be compared with a record from
                // before, and an inventory revision that happens to match would bring back the old
                // table.
                recorded_.erase(player.name);
                record(std::move(player));
            },
    });
}

void PlayerStore::record_changes() {
    // Reading a player writes nothing. Turning an inventory into a table is most of the work, so it is done
    // only for one that has changed since the last record, whose table the next shares otherwise.
    const std::vector<Player> connected = players_.connected();
    std::vector<std::optional<Record>> changed(connected.size());
    // Each call writes only its own slot of changed and merely looks up in recorded_, which stays
    // as it is until all calls are done. So no lock is needed here.
    crew_.for_each(connected.size(), [&](std::size_t index) {
        const Player& player = connected[index];
        const std::uint64_t revision = player.inventory().revision();
        const auto before = recorded_.find(player.name());
        const Record* last = before != recorded_.end() ? before->second.get() : nullptr;
        const bool same_inventory = last != nullptr && last->inventory_revision == revision;
        // The table is asked for only when the revision differs. If it was 7 at the last record
        // and is 7 now, a player who has moved gets a new record that shares the old table; at 8 a
        // new table is made.
        StoredPlayer now = players_.record_of(player, !same_inventory);
        if (same_inventory && state_of(last->player) == state_of(now)) return;
        auto inventory =
            same_inventory ? last->inventory : std::make_shared<const Value>(std::move(now.inventory));
        now.inventory = {};
        changed[index] = Record{std::move(now), std::move(inventory), revision};
    });
    std::vector<Records::Change> puts;
    std::vector<Shared> replaced;
    for (std::optional<Record>& now : changed) {
        if (!now) continue;
        Shared shared = std::make_shared<const Record>(std::move(*now));
        puts.push_back(change_of(shared));
        Shared& kept = recorded_[shared->player.name];
        // The old records are kept alive past this loop, so that the crew can share the work of
        // freeing them.
        if (kept) replaced.push_back(std::move(kept));
        kept = std::move(shared);
    }
    records_.put_all(std::move(puts));
    // An inventory's table is made of many small parts.
    crew_.for_each(replaced.size(), [&](std::size_t index) { replaced[index].reset(); });

    if (privileges_.revision() == recorded_privileges_) return;
    recorded_privileges_ = privileges_.revision();
    // The value is taken now, and only its serialization waits until the content is called.
    records_.put(privileges_key(), [held = privileges_.to_value()] { return serialize(held); });
}

Records::Change PlayerStore::change_of(Shared record) {
    // The name is copied before the record moves into the content below, which keeps it alive
    // until it is written.
    RecordKey key{shelf::player, record->player.name};
    return {std::move(key),
            [record = std::move(record)] { return serialize(table_of(record->player, *record->inventory)); }};
}

void PlayerStore::record(StoredPlayer player) {
    auto inventory = std::make_shared<const Value>(std::exchange(player.inventory, {}));
    // The revision 0 is never compared, because this record does not enter recorded_.
    auto [key, content] =
        change_of(std::make_shared<const Record>(Record{std::move(player), std::move(inventory), 0}));
    records_.put(std::move(key), std::move(content));
}

}  // namespace ostwyn
