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

Records::Change change_of(std::shared_ptr<const StoredPlayer> player) {
    RecordKey key{shelf::player, player->name};
    return {std::move(key), [player = std::move(player)] { return serialize(table_of(*player)); }};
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
    std::vector<Records::Change> puts;
    std::vector<Shared> replaced;
    for (std::optional<StoredPlayer>& now : changed) {
        if (!now) continue;
        Shared shared = std::make_shared<const StoredPlayer>(std::move(*now));
        puts.push_back(change_of(shared));
        Shared& kept = recorded_[shared->name];
        if (kept) replaced.push_back(std::move(kept));
        kept = std::move(shared);
    }
    records_.put_all(std::move(puts));
    // An inventory's table is made of many small parts.
    crew_.for_each(replaced.size(), [&](std::size_t index) { replaced[index].reset(); });

    if (privileges_.revision() == recorded_privileges_) return;
    recorded_privileges_ = privileges_.revision();
    records_.put(privileges_key(), [held = privileges_.to_value()] { return serialize(held); });
}

PlayerStore::Shared PlayerStore::record(StoredPlayer player) {
    Shared shared = std::make_shared<const StoredPlayer>(std::move(player));
    auto [key, content] = change_of(shared);
    records_.put(std::move(key), std::move(content));
    return shared;
}

}  // namespace ostwyn
