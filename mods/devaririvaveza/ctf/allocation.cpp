#include <algorithm>

#include "mods/devaririvaveza/ctf/modules.h"

namespace ostwyn::ctf {
namespace {

using Names = std::vector<std::string>;

constexpr double no_cap = -1;

/// Fullest first.
Names teams_below(const Ctf& ctf, double cap) {
    // A team at the cap is left out, since the count must be below it. The value -1 switches the
    // limit off, also when it comes from the setting.
    Names names;
    for (const auto& [name, team] : ctf.teams)
        if (cap == no_cap || ctf.count_players_in_team(name) < cap) names.push_back(name);
    // Stable, so teams of equal size keep their order from `ctf.teams`.
    std::ranges::stable_sort(names, std::greater(),
                             [&](const std::string& name) { return ctf.count_players_in_team(name); });
    return names;
}

/// The teams among which a mode draws; nothing for a mode that is not known.
std::optional<Names> candidates(const Ctf& ctf, double mode) {
    // Dereferenced unchecked: the setting must hold a number.
    const double cap = *ctf.setting("maximum_in_team").number();
    if (mode == 1) return teams_below(ctf, cap);
    if (mode == 2) {
        Names fullest = teams_below(ctf, cap);
        // With teams of 5, 3 and 1 players, the draw is between those of 5 and 3.
        if (fullest.size() > 2) fullest.resize(2);
        return fullest;
    }
    if (mode == 3) {
        // Of the teams that are equally small, the first in the walk.
        const Names all = teams_below(ctf, no_cap);
        if (all.empty()) return all;
        // The list runs from fullest to smallest, so the last entry has the lowest count; it must
        // not be empty. Sizes 4, 2 and 2 give the second team. The cap plays no part in this mode.
        const int fewest = ctf.count_players_in_team(all.back());
        return Names{*std::ranges::find_if(
            all, [&](const std::string& name) { return ctf.count_players_in_team(name) == fewest; })};
    }
    return std::nullopt;
}

void allocate(Ctf& ctf, const std::string& player) {
    Log& log = ctf.engine.log;
    const double mode = *ctf.setting("allocate_mode").number();
    // Mode 0 leaves the player without a team, and logs nothing.
    if (mode == 0) return;
    const auto teams = candidates(ctf, mode);
    // Nullopt means an unknown mode, while an empty list means a known one that found no team with
    // room.
    if (!teams) return log.print("Unknown allocation mode: ", mode);
    if (teams->empty()) return log.error("[DevarirIvaVeza] No teams to join!");

    const std::string& team = ctf.engine.random.pick(*teams);
    log.print(player, " was allocated to ", team);
    ctf.join(player, team);
}

}  // namespace

void register_allocation(Ctf& ctf) {
    ctf.engine.players.on_first_join.add([&ctf](const Player& player) { allocate(ctf, player.name()); });
}

}  // namespace ostwyn::ctf
