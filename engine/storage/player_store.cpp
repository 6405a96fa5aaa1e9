#include "engine/storage/player_store.h"

#include <tuple>

namespace ostwyn {
namespace {

RecordKey privileges_key() {
    return {shelf::world, "privileges"};
}

Value table_of(const StoredPlayer& player) {
    return Value::Table{
        {"position", player.position},
        {"look", player.look},
        {"hp", player.hp},
        {"breath", player.breath},
        {"inventory", player.inventory},
        {"laid_out", Value::list_of(player.laid_out, [](const ItemStack& stack) { return to_value(stack); })},
    };
}

std::optional<StoredPlayer> player_from(std::string_view name, const Value& table) {
    const auto position = table["position"].point(), look = table["look"].point();
    const auto hp = table["hp"].whole(), breath = table["breath"].whole();
    if (!position || !look || !hp || !breath || !table["inventory"].is_table() ||
        !table["laid_out"].is_list())
        return std::nullopt;

    StoredPlayer player{std::string(name), *position, *look, *hp, *breath, table["inventory"]};
    for (const Value& stack : table["laid_out"].list()) player.laid_out.push_back(stack_from(stack));
    return player;
}

auto state_of(const StoredPlayer& player) {
    return std::tie(player.position, player.look, player.hp, player.breath, player.inventory,
                    player.laid_out);
}

}  // namespace

PlayerStore::PlayerStore(Records& records, Players& players, Privileges& privileges, Crew& crew)
    : records_(records), players_(players), privileges_(privileges), crew_(crew) {
    if (const auto held =
            records.read_table(privileges_key(), [](const Value& all) { return std::optional(all); }))
        privileges.restore(*held);
    recorded_privileges_ = privileges.revision();

    players.set_store({
        .load =
            [this](std::string_view name) {
                return records_.read_table({shelf::player, std::string(name)},
                                           [name](const Value& table) { return player_from(name, table); });
            },
        .keep =
            [this](StoredPlayer player) {
                recorded_.erase(player.name);
                record(std::move(player));
            },
    });
}

void PlayerStore::record_changes() {
    // Reading a player writes nothing, and turning inventories into tables is most of the work.
    const std::vector<Player> connected = players_.connected();
    std::vector<std::optional<StoredPlayer>> changed(connected.size());
    crew_.for_each(connected.size(), [&](std::size_t index) {
        StoredPlayer now = players_.record_of(connected[index]);
        const auto before = recorded_.find(now.name);
        if (before == recorded_.end() || state_of(*before->second) != state_of(now))
            changed[index] = std::move(now);
    });
    for (std::optional<StoredPlayer>& now : changed) {
        if (!now) continue;
        Shared shared = record(std::move(*now));
        recorded_[shared->name] = std::move(shared);
    }

    if (privileges_.revision() == recorded_privileges_) return;
    recorded_privileges_ = privileges_.revision();
    records_.put(privileges_key(), [held = privileges_.to_value()] { return serialize(held); });
}

PlayerStore::Shared PlayerStore::record(StoredPlayer player) {
    Shared shared = std::make_shared<const StoredPlayer>(std::move(player));
    records_.put({shelf::player, shared->name}, [shared] { return serialize(table_of(*shared)); });
    return shared;
}

}  // namespace ostwyn
