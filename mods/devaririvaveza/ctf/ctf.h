#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "mods/devaririvaveza/ctf/area.h"
#include "mods/devaririvaveza/ctf/diplomacy.h"
#include "mods/devaririvaveza/ctf/flag.h"
#include "mods/devaririvaveza/ctf/gui.h"
#include "mods/devaririvaveza/ctf/hud.h"
#include "mods/devaririvaveza/ctf/records.h"

namespace ostwyn::chat_filter {
class ChatFilter;
}

namespace ostwyn::ctf {

/// Its holders may manage every team.
inline constexpr char team_privilege[] = "team";

/// Capture the flag. This is the store of teams and players, which lives in the world file ctf.txt; the rules
/// that work on it are the modules at the end.
class Ctf : public Package {
public:
    using LoadHook = std::function<void(const Value& file)>;
    /// Gives a table whose keys are added to the file, or nil.
    using SaveHook = std::function<Value()>;

    /// Without the chat filter, ordinary chat reaches everybody whatever the settings say.
    Ctf(Engine& game, chat_filter::ChatFilter* chat_filter);

    // Settings.

    /// Records a built-in value, whose type decides how a configured one is read.
    void _set(std::string key, Value value);
    /// What is configured under "ctf_" and the key, else the built-in value, else nil.
    Value setting(std::string_view key) const;
    bool is_on(std::string_view key) const { return setting(key).flag().value_or(false); }

    // The file.

    /// Empties the store and fills it from the file.
    void init();
    void load();
    /// False when the file could not be written. That is logged, and the changes stay in memory.
    bool save();
    void register_on_load(LoadHook hook) { registered_on_load.push_back(std::move(hook)); }
    void register_on_save(SaveHook hook) { registered_on_save.push_back(std::move(hook)); }

    // Teams and players. A lookup that finds nothing gives null.

    TeamRecord* team(std::string_view name);
    /// Defines a team; null when the name is in use. Throws for a definition without `add_team`.
    TeamRecord* team(const TeamDefinition& definition);
    PlayerRecord* player(std::string_view name);
    /// The name of the team that the player's record names; empty when there is none.
    std::string team_of(std::string_view player_name);
    /// The team must exist.
    int count_players_in_team(std::string_view team_name) const;

    /// `force` lets a player change sides where the settings forbid it.
    bool join(const std::string& name, const std::string& team_name, bool force = false);
    /// A join without its test and its messages.
    bool add_user(const std::string& team_name, PlayerRecord record);
    void clean_player_lists();
    void collect_claimed();

    bool is_owner(std::string_view name, std::string_view team_name);
    bool can_mod(std::string_view name, std::string_view team_name);
    /// Puts the post at the top of the team's board.
    bool post(std::string_view team_name, BoardPost entry);

    Engine& engine;
    Teams teams;
    PlayerRecords players;
    /// The poles of the flags that are held in take mode.
    std::vector<Pos> claimed;
    Value::Table _defsettings;
    std::vector<LoadHook> registered_on_load;
    std::vector<SaveHook> registered_on_save;
    /// 0xRRGGBB by colour name. Each has a flag top.
    const std::map<std::string, std::uint32_t, std::less<>> flag_colors{
        {"red", 0xFF0000}, {"green", 0x00FF00}, {"blue", 0x0000FF}};

    Diplomacy diplo{*this};
    Territory area{*this};
    Flags flag_func{*this};
    Gui gui{*this};
    TeamHud hud{*this};

private:
    void set_built_in_settings();
};

}  // namespace ostwyn::ctf
