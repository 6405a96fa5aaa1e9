/*
 * Keeps the flag records of the teams in step with the poles in the world, and derives land
 * ownership from both. A lookup for a cell searches the world for the nearest flag node, then
 * finds the record at its pole to learn the team. The records belong to `Ctf`; adding a flag saves
 * them, whereas deleting one or choosing a spawn leaves saving to the caller.
 */
#include "mods/devaririvaveza/ctf/area.h"

#include <algorithm>

#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf {
namespace {

/// A flag this far away owns nothing, whatever distance is configured.
constexpr double out_of_reach = 1000;

}  // namespace

void Territory::add_flag(const std::string& team, Pos pos) {
    TeamRecord* owner = ctf_.team(team);
    // An unknown team is ignored, and nothing is saved.
    if (!owner) return;
    owner->flags.push_back({.pos = pos, .team = team});
    ctf_.save();
}

// Walks on after the first match so that duplicates come to light. Three records for one cell give
// two reports, each against the first, which is also the one returned.
FlagRecord* Territory::get_flag(Pos pos) {
    FlagRecord* first = nullptr;
    for (auto& [name, team] : ctf_.teams) {
        for (FlagRecord& flag : team.flags) {
            if (flag.pos != pos) continue;
            if (first)
                report_duplicate(*first, flag);
            else
                first = &flag;
        }
    }
    return first;
}

void Territory::report_duplicate(const FlagRecord& first, const FlagRecord& further) {
    ctf_.engine.chat.announce(
        "[CTF ERROR] Multiple teams have same flag. Please report this to the server operator / admin");
    const std::string rule(16, '-');
    Log& log = ctf_.engine.log;
    log.print("CTF ERROR DATA");
    log.print("Multiple teams have same flag.");
    log.print("This is a sign of ctf.txt corruption.");
    log.print(rule);
    log.print(serialize(to_value(first)));
    log.print(serialize(to_value(further)));
    log.print(rule);
}

void Territory::delete_flag(std::string_view team, Pos pos) {
    TeamRecord* owner = ctf_.team(team);
    if (!owner) return;
    ctf_.engine.log.print(serialize(to_value(owner->flags)));
    // Else the next pole in that cell, whoever's it is, would pass for the spawn flag.
    if (owner->spawn == pos) owner->spawn.reset();
    // Removes one record at most; a second one for the same cell would remain.
    const auto flag = std::ranges::find(owner->flags, pos, &FlagRecord::pos);
    if (flag != owner->flags.end()) owner->flags.erase(flag);
}

void Territory::take_down_flag(std::string_view team, Pos pos) {
    delete_flag(team, pos);
    remove_flag_nodes(pos);
}

void Territory::remove_flag_nodes(Pos pole) {
    Map& map = ctf_.engine.map;
    // Loaded beforehand, because the pole may stand far from any player.
    map.load({pole, pole.above()});
    map.remove(pole);
    if (is_top_free(pole)) map.remove(pole.above());
}

bool Territory::is_top_free(Pos pole) const {
    const Engine& engine = ctf_.engine;
    const KindId above = engine.map.cell(pole.above()).kind;
    return engine.items.kind(above).group("flag_top") > 0 || engine.items.can_be_changed(above);
}

// Keeps the present spawn if a pole stands there and its record names this team. A pole without a
// record gives false at once; a missing pole, or one recorded for another team, moves the spawn to
// the team's first flag.
bool Territory::get_spawn(std::string_view team) {
    asset_flags(team);
    TeamRecord* record = ctf_.team(team);
    if (!record) return false;
    if (has_pole_at_spawn(*record)) {
        const FlagRecord* flag = get_flag(*record->spawn);
        if (!flag) return false;
        if (flag->team == team) return true;
    }
    if (record->flags.empty()) return false;
    record->spawn = record->flags.front().pos;
    return true;
}

bool Territory::has_pole_at_spawn(const TeamRecord& team) {
    if (!team.spawn) return false;
    Map& map = ctf_.engine.map;
    // Without loading, a distant pole could not be told from a missing one.
    map.load({*team.spawn, *team.spawn});
    return map.name(*team.spawn) == flag_pole;
}

void Territory::asset_flags(std::string_view team) {
    const TeamRecord* record = ctf_.team(team);
    if (!record) return;
    const Map& map = ctf_.engine.map;
    ctf_.engine.log.print("Checking the flags of ", team);
    // Flags in cells that are not loaded are passed over, since nothing can be said of their
    // poles.
    for (const FlagRecord& flag : record->flags)
        if (map.is_loaded(flag.pos) && map.name(flag.pos) != flag_pole)
            ctf_.engine.log.print("Replacing flag...");
}

std::optional<Pos> Territory::nearest_flag(Pos pos) const {
    // Distances above 1000 count as 1000, and a negative one means that no land is owned.
    const double reach = std::min(*ctf_.setting("flag_protect_distance").number(), out_of_reach);
    if (reach < 0) return std::nullopt;

    // A flag protects its land even while its own cell is not loaded, as just after a teleport.
    Map& map = ctf_.engine.map;
    // The cast drops the fraction: 8.7 searches 8 cells to each side.
    const Area box = Area::around(pos, static_cast<int>(reach));
    for (const auto& [name, team] : ctf_.teams)
        for (const FlagRecord& flag : team.flags)
            if (box.contains(flag.pos) && !map.is_loaded(flag.pos)) map.load({flag.pos, flag.pos.above()});

    std::optional<Pos> nearest;
    // The search area is a cube and distance is otherwise limited just by this value, so with a
    // reach of 10 a flag in the corner, about 17.3 away, still counts. On a tie the flag found
    // first stays.
    double least = out_of_reach;
    for (Pos found : map.find_all(box, {"group:is_flag"})) {
        const double away = distance(pos.centre(), found.centre());
        if (away >= least) continue;
        nearest = found;
        least = away;
    }
    return nearest;
}

// The nearest flag alone decides. If it has no record, the cell is unowned, even with another
// team's flag a little further off.
std::optional<std::string> Territory::get_area(Pos pos) {
    const auto nearest = nearest_flag(pos);
    if (!nearest) return std::nullopt;
    const bool is_top = ctf_.engine.map.kind(*nearest).group("flag_top") > 0;
    // Records hold the pole's position, so a top is traced to the cell beneath it.
    const FlagRecord* flag = get_flag(is_top ? nearest->below() : *nearest);
    if (!flag || flag->team.empty()) return std::nullopt;
    return flag->team;
}

}  // namespace ostwyn::ctf
