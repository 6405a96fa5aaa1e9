/*
 * Turns the records of team play into engine values and back. Most empty texts are left out on
 * writing and a missing one reads as empty, so both come back alike; a flag's name is the
 * exception. Players are stored in a table of their own, and of the copies inside each team only
 * the names are read back.
 */
#include "mods/devaririvaveza/ctf/records.h"

#include <algorithm>

namespace ostwyn::ctf {
namespace {

std::string text_of(const Value& value) {
    return value.text().value_or("");
}

void set_unless_empty(Value& table, std::string key, const std::string& text) {
    if (!text.empty()) table.set(std::move(key), text);
}

Value player_value(const PlayerRecord& player) {
    Value value = Value::Table{{"name", player.name}, {"auth", player.auth}};
    set_unless_empty(value, "team", player.team);
    return value;
}

Value post_value(const BoardPost& post) {
    Value value = Value::Table{{"msg", post.msg}};
    set_unless_empty(value, "icon", post.icon);
    set_unless_empty(value, "type", post.type);
    set_unless_empty(value, "mode", post.mode);
    set_unless_empty(value, "team", post.team);
    return value;
}

BoardPost post_from(const Value& value) {
    return {.msg = text_of(value["msg"]),
            .icon = text_of(value["icon"]),
            .type = text_of(value["type"]),
            .mode = text_of(value["mode"]),
            .team = text_of(value["team"])};
}

// A flag without a position is dropped by the caller, since the position is its key.
std::optional<FlagRecord> flag_from(const Value& value) {
    const auto pos = value.pos();
    if (!pos) return std::nullopt;
    // The name stays optional, unlike the other texts, so that a cleared name is still told apart
    // from none after loading.
    FlagRecord flag{.pos = *pos, .team = text_of(value["team"]), .name = value["name"].text()};
    if (const Value& claim = value["claimed"]; claim.is_table())
        flag.claimed = Claim{.team = text_of(claim["team"]), .player = text_of(claim["player"])};
    return flag;
}

// Needs the players as well, because a team holds only its members' names. A name without a record
// is not written, and so is no longer a member after the next load.
Value team_value(const TeamRecord& team, const PlayerRecords& players) {
    Value data = Value::Table{{"name", team.data.name}, {"add_team", team.data.add_team}};
    set_unless_empty(data, "color", team.data.color);

    Value::Table members;
    for (const std::string& name : team.players)
        if (const auto record = players.find(name); record != players.end())
            members[name] = player_value(record->second);

    Value value = Value::Table{{"data", data}, {"players", members}, {"flags", to_value(team.flags)}};
    if (team.spawn) {
        // When a flag stands at the spawn, the whole flag is written, otherwise the bare position.
        // Reading takes only the position, which both forms carry.
        const auto flag = std::ranges::find(team.flags, *team.spawn, &FlagRecord::pos);
        value.set("spawn", flag != team.flags.end() ? to_value(*flag) : Value(*team.spawn));
    }
    if (!team.log.empty()) value.set("log", Value::list_of(team.log, post_value));
    return value;
}

TeamRecord team_from(const std::string& name, const Value& value) {
    // The name comes from the table's key and `add_team` is set to true, whatever was stored for
    // them.
    TeamRecord team{.data = {.name = name, .add_team = true, .color = text_of(value["data"]["color"])},
                    .spawn = value["spawn"].pos()};
    // Only the key is used. The member's team and `auth` come from the players' own table, so the
    // copy can't contradict it.
    for (const auto& [member, copy] : value["players"].table()) team.players.insert(member);
    for (const Value& stored : value["flags"].list())
        if (auto flag = flag_from(stored)) team.flags.push_back(std::move(*flag));
    for (const Value& stored : value["log"].list()) team.log.push_back(post_from(stored));
    return team;
}

}  // namespace

Value to_value(const FlagRecord& flag) {
    // The value starts as the position, and the other fields are set beside the coordinates. That
    // is why `flag_from` can ask the same value for its position.
    Value value = flag.pos;
    set_unless_empty(value, "team", flag.team);
    if (flag.name) value.set("name", *flag.name);
    // Both parts are written even when empty, as the table itself marks the flag as taken.
    if (flag.claimed)
        value.set("claimed", Value::Table{{"team", flag.claimed->team}, {"player", flag.claimed->player}});
    return value;
}

Value to_value(const std::vector<FlagRecord>& flags) {
    return Value::list_of(flags, [](const FlagRecord& flag) { return to_value(flag); });
}

Value to_value(const PlayerRecords& players) {
    Value::Table table;
    for (const auto& [name, player] : players) table[name] = player_value(player);
    return table;
}

Value to_value(const Teams& teams, const PlayerRecords& players) {
    Value::Table table;
    for (const auto& [name, team] : teams) table[name] = team_value(team, players);
    return table;
}

PlayerRecords players_from(const Value& value) {
    PlayerRecords players;
    // The key gives the name. Only a stored true makes an owner; a missing flag counts as false.
    for (const auto& [name, stored] : value.table())
        players[name] = {
            .name = name, .team = text_of(stored["team"]), .auth = stored["auth"].flag() == true};
    return players;
}

Teams teams_from(const Value& value) {
    Teams teams;
    for (const auto& [name, stored] : value.table()) teams[name] = team_from(name, stored);
    return teams;
}

}  // namespace ostwyn::ctf
