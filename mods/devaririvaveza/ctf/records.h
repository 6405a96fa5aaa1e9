#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/value.h"

// What team play keeps in its world file. An empty text stands for one that is absent.
namespace ostwyn::ctf {

struct PlayerRecord {
    std::string name, team;
    /// Marks an owner of the team.
    bool auth = false;
};

/// Who holds a taken flag, and for which team it was taken.
struct Claim {
    std::string team, player;
};

struct FlagRecord {
    /// The pole's cell, and the record's key across all teams.
    Pos pos;
    std::string team;
    /// A name that was cleared is empty, which leaves the flag's button blank.
    std::optional<std::string> name;
    std::optional<Claim> claimed;

    bool is_named() const { return name && !name->empty(); }
};

struct BoardPost {
    /// On a diplomacy request, the state that is offered.
    std::string msg;
    std::string icon;
    /// These mark a request, and name the team that asks.
    std::string type, mode, team;

    bool is_request() const { return type == "request"; }
    bool is_diplomacy_request() const { return is_request() && mode == "diplo"; }
};

struct TeamDefinition {
    std::string name;
    bool add_team = false;
    std::string color;
};

struct TeamRecord {
    TeamDefinition data;
    /// The pole of the flag at which the members come back to life.
    std::optional<Pos> spawn;
    /// The members' names. Each has one record, among the game's players.
    std::set<std::string, std::less<>> players;
    /// Oldest first.
    std::vector<FlagRecord> flags;
    /// The board, from the top down.
    std::vector<BoardPost> log;
};

using Teams = std::map<std::string, TeamRecord, std::less<>>;
using PlayerRecords = std::map<std::string, PlayerRecord, std::less<>>;

Value to_value(const FlagRecord& flag);
Value to_value(const std::vector<FlagRecord>& flags);
Value to_value(const PlayerRecords& players);
/// Each team is written with a copy of its members' records.
Value to_value(const Teams& teams, const PlayerRecords& players);

PlayerRecords players_from(const Value& value);
Teams teams_from(const Value& value);

}  // namespace ostwyn::ctf
