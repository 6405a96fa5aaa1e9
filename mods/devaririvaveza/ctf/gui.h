#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "mods/devaririvaveza/ctf/records.h"

namespace ostwyn::ctf {

class Ctf;

/// A team's panel of four screens under one row of tabs (gui.cpp, with what its controls do in
/// gui_controls.cpp), and the board on which a flag is named (flag_board.cpp). A screen may be outdated or
/// forged by the time it is submitted, so every submission is read against the data and rights of that
/// moment.
class Gui {
public:
    explicit Gui(Ctf& ctf);

    /// A screen that holds only the row of tabs.
    ui::Screen tabs() const;

    // These show a screen to the named player, if the panel is turned on and the team exists.

    void team_board(std::string_view name, std::string_view team);
    void team_flags(std::string_view name, std::string_view team);
    void team_dip(std::string_view name, std::string_view team);
    void team_settings(std::string_view name, std::string_view team);
    /// On the tab that the settings choose.
    void open_panel(std::string_view name, std::string_view team);

    /// The flag's board for those who manage its team, and the team's news for its other members.
    void flag_board(const std::string& name, Pos pos);

    /// For each player, the pole whose board they opened last.
    std::map<std::string, Pos, std::less<>> flag_data;

private:
    struct Tab {
        std::string_view field, label;
        /// What `team_gui_initial` calls it.
        std::string_view page;
        /// The setting that can turn it off.
        std::string_view setting;
        void (Gui::*show)(std::string_view name, std::string_view team);
    };

    /// A button of the flag screen.
    struct Destination {
        Pos pos;
        std::string label;

        std::string field() const { return concat("goto_", pos.x, "_", pos.y, "_", pos.z); }
    };

    static constexpr char board_screen[] = "ctf:board", flags_screen[] = "ctf:flags",
                          dip_screen[] = "ctf:dip", settings_screen[] = "ctf:team_settings",
                          flag_board_screen[] = "ctf:flag_board";

    std::vector<Tab> offered_tabs() const;
    std::vector<Destination> destinations(const TeamRecord& team) const;
    /// Null when no screen of the team is to be shown.
    const TeamRecord* viewable(std::string_view team);
    void show(std::string_view name, std::string screen_name, ui::Screen screen);

    void on_submit(const Submission& submitted);
    /// True when it was one of the fields that the panel's screens share.
    bool handle_shared(const Submission& submitted, TeamRecord& own);
    void handle_board(const Submission& submitted, const TeamRecord& own);
    void handle_flags(const Submission& submitted, const TeamRecord& own);
    void handle_dip(const Submission& submitted, const TeamRecord& own);
    void handle_flag_board(const Submission& submitted);

    Ctf& ctf_;
};

}  // namespace ostwyn::ctf
