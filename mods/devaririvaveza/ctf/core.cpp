/*
 * Holds the teams and players in memory, reads them from the world file and writes them back.
 * Joining, defining a team and posting to a board each save on their own, so a caller that edits a
 * record directly has to call save itself. Modules such as diplomacy keep their own data and take
 * part in loading and saving through hooks. The member lists and the list of held flags repeat
 * what the records say, and two methods here rebuild them.
 */
#include <stdexcept>

#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf {
namespace {

constexpr std::string_view team_file = "ctf.txt";

// The pointer leads into the map itself, so a caller can edit the record in place, but it must not
// be kept across init or load, which replace the contents.
auto* find_in(auto& records, std::string_view name) {
    const auto found = records.find(name);
    return found != records.end() ? &found->second : nullptr;
}

}  // namespace

void Ctf::init() {
    engine.log.print("[DevarirIvaVeza] Initialising...");
    _defsettings.clear();
    teams.clear();
    players.clear();
    claimed.clear();
    set_built_in_settings();
    load();
}

void Ctf::load() {
    const auto file = engine.files.read_table(team_file);
    // With no readable file the store stays as it is, which after init means empty, and the load
    // hooks do not run.
    if (!file) return;
    teams = teams_from((*file)["teams"]);
    players = players_from((*file)["players"]);
    // The hooks run last, so they find the teams and players already in place.
    for (const LoadHook& hook : registered_on_load) hook(*file);
}

bool Ctf::save() {
    engine.log.print("[DevarirIvaVeza] Saving data...");
    Value file = Value::Table{{"teams", to_value(teams, players)}, {"players", to_value(players)}};
    for (const SaveHook& hook : registered_on_save) {
        // Each hook's keys join the same top-level table as "teams" and "players", so a module
        // needs keys of its own.
        const Value added = hook();
        for (const auto& [key, value] : added.table()) file.set(key, value);
    }
    const bool written = engine.files.write_table(team_file, file);
    if (!written) engine.log.error("[DevarirIvaVeza] Could not save ", team_file);
    return written;
}

TeamRecord* Ctf::team(std::string_view name) {
    return find_in(teams, name);
}

TeamRecord* Ctf::team(const TeamDefinition& definition) {
    if (!definition.add_team) throw std::invalid_argument("Invalid table given to ctf.team");
    // try_emplace leaves an existing team untouched, so a second definition cannot wipe its
    // members or flags.
    const auto [entry, is_new] = teams.try_emplace(definition.name, TeamRecord{.data = definition});
    if (!is_new) return nullptr;
    engine.log.print("Defining team ", definition.name);
    save();
    return &entry->second;
}

PlayerRecord* Ctf::player(std::string_view name) {
    return find_in(players, name);
}

std::string Ctf::team_of(std::string_view player_name) {
    const PlayerRecord* record = player(player_name);
    return record ? record->team : "";
}

int Ctf::count_players_in_team(std::string_view team_name) const {
    // at throws std::out_of_range for an unknown team.
    return static_cast<int>(teams.at(std::string(team_name)).players.size());
}

bool Ctf::join(const std::string& name, const std::string& team_name, bool force) {
    if (name.empty() || team_name.empty()) return false;
    // Only a player who already has a team is held back, so a first join works whatever the
    // setting says.
    if (!force && !is_on("players_can_change_team") && !team_of(name).empty()) {
        engine.chat.tell(name, "You are not allowed to switch teams, traitor!");
        return false;
    }
    if (!add_user(team_name, {.name = name})) return false;

    engine.chat.announce(name, " has joined team ", team_name);
    if (is_on("hud")) hud.update(engine.players.find(name));
    return true;
}

bool Ctf::add_user(const std::string& team_name, PlayerRecord record) {
    TeamRecord* joined = team(team_name);
    if (!joined || record.name.empty()) return false;
    // This has to happen while the stored record still names the old team. For a player who
    // rejoins the same team, the name is erased here and inserted again below.
    if (TeamRecord* left = team(team_of(record.name))) left->players.erase(record.name);

    record.team = team_name;
    // Owner status does not survive a join, not even into the same team.
    record.auth = false;
    joined->players.insert(record.name);
    players[record.name] = record;
    save();
    return true;
}

// Only adds names that are absent from a team's list. It removes none, and a player whose team
// does not exist is logged and left alone.
void Ctf::clean_player_lists() {
    for (const auto& [name, record] : players) {
        if (TeamRecord* own = team(record.team)) {
            engine.log.print("Adding player ", name, " to team ", record.team);
            own->players.insert(name);
        } else {
            engine.log.print("Skipping player ", name);
        }
    }
}

void Ctf::collect_claimed() {
    claimed.clear();
    for (const auto& [name, record] : teams)
        for (const FlagRecord& flag : record.flags)
            if (flag.claimed) claimed.push_back(flag.pos);
}

bool Ctf::is_owner(std::string_view name, std::string_view team_name) {
    const PlayerRecord* record = player(name);
    // The status counts for the team in the player's record alone, and only while that team
    // exists.
    return record && record->auth && record->team == team_name && team(team_name);
}

bool Ctf::can_mod(std::string_view name, std::string_view team_name) {
    return engine.privileges.has(name, team_privilege) || is_owner(name, team_name);
}

bool Ctf::post(std::string_view team_name, BoardPost entry) {
    TeamRecord* reader = team(team_name);
    if (!reader) return false;
    // Newest first: each post moves the older ones down a place, so an index or iterator into the
    // log is out of date afterwards.
    reader->log.insert(reader->log.begin(), std::move(entry));
    save();
    return true;
}

}  // namespace ostwyn::ctf
