/*
 * Builds the four screens of a team's panel and shows them. Each page asks `viewable` for the team
 * and shows nothing if it gets null; otherwise it starts from the row of tabs, adds its own
 * elements and passes the result to `show`. Buttons carry their meaning in their field names, a
 * prefix such as "btn_y", "goto_" or "peace_" followed by a place, position or team. The submit
 * handlers take these names apart again, so a prefix must be changed on both sides.
 */
#include "mods/devaririvaveza/ctf/gui.h"

#include <algorithm>

#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf {
namespace {

constexpr Vec2 panel_size{10, 7};
constexpr double half_line = 0.5;
constexpr double button_height = 0.8;
/// Tabs and flag buttons stand in the same columns.
constexpr int columns = 4;
// Twenty buttons in five rows. The rows start at y 2 and are 1 apart, so the last ends at 6.8,
// just inside the panel's height of 7.
constexpr int most_flag_buttons = 5 * columns;
// Row 9 lies at y 5, which leaves room for the "Clear all" button at 6.2.
constexpr int last_news_row = 9;
// Strips start at y 2 and are 1.2 apart, so the fourth covers 5.6 to 6.6 and a fifth would leave
// the panel.
constexpr int most_diplomacy_rows = 4;

ui::Rect in_column(int column, double y) {
    constexpr double width = panel_size.x / columns;
    return {column * width + 0.05, y, width - 0.1, button_height};
}

/// A line of the panel in the colours of a diplomatic state, with text and buttons laid over it.
class Strip {
public:
    Strip(ui::Screen& screen, double y, std::string_view state) : screen_(screen), y_(y) {
        screen.add(ui::Image{{0, y, panel_size.x, 1}, concat("diplo_", state, ".png")});
    }

    void label(double x, std::string text) { screen_.add(ui::Label{{x, y_ + 0.25}, std::move(text)}); }
    void button(double x, double width, std::string field, std::string text) {
        screen_.add(ui::Button{{x, y_ + 0.1, width, button_height}, std::move(field), std::move(text)});
    }

private:
    ui::Screen& screen_;
    double y_;
};

double board_row_y(int row) {
    return half_line + row * half_line;
}

// `place` is the post's position in the team's log, counted from 1. It goes into the button names
// so that the answer can say which post it is for.
void add_request(ui::Screen& screen, double y, const BoardPost& request, int place) {
    if (!request.is_diplomacy_request()) return screen.add(ui::Label{{0.2, y}, "RANDOM REQUEST TYPE"});
    Strip strip(screen, y, request.msg);
    const std::string_view offers = request.msg == "alliance" ? " offers an " : " offers a ";
    strip.label(0.2, concat(request.team, offers, request.msg, " treaty"));
    strip.button(7.6, 1.1, concat("btn_y", place), "Yes");
    strip.button(8.8, 1.1, concat("btn_n", place), "No");
}

/// Gives the number of half-lines that it has used.
int add_posts(ui::Screen& screen, const TeamRecord& team, bool with_requests, Log& log) {
    // `place` counts every post, even a request that is skipped, so that it stays a position in
    // the log. `row` counts only the half-lines drawn.
    int row = 0, place = 0;
    for (const BoardPost& post : team.log) {
        ++place;
        if (post.is_request()) {
            if (!with_requests) continue;
            // A strip is two half-lines high and a third is left free below it. From row 0 it
            // covers y 1.5 to 2.5, `row` becomes 3, and a line of news after it lands on row 4, at
            // y 2.5.
            add_request(screen, board_row_y(row + 2), post, place);
            row += 3;
        } else if (row < last_news_row) {
            screen.add(ui::Label{{0.2, board_row_y(++row)}, post.msg});
        } else {
            // The first news post that finds no row ends the whole loop, so requests further down
            // the log are not drawn either. A request itself is not held to the row limit.
            log.print("break!");
            break;
        }
    }
    return row;
}

// An open request in either direction comes before the state, so no new move is offered until it
// is settled. One that was received has no button here, as it is answered with Yes or No on the
// news screen.
void add_moves(Strip& strip, Diplomacy& diplo, std::string_view own, const std::string& other) {
    constexpr double left = 5.8, right = 8.1, width = 1.8;
    const std::string state = diplo.get(own, other);
    if (diplo.check_requests(other, own)) {
        strip.label(left, "request recieved");
    } else if (diplo.check_requests(own, other)) {
        strip.label(left, "request sent");
        strip.button(right, width, "cancel_" + other, "Cancel");
    } else if (state == "peace") {
        strip.button(right - width - 0.1, width, "war_" + other, "War");
        strip.button(right, width, "alli_" + other, "Alliance");
    } else if (state == "war" || state == "alliance") {
        strip.button(right, width, "peace_" + other, "Peace");
    }
}

// Accepts only a point at the exact centre of its cell. A destination is kept as a cell and
// players are sent to the cell's centre, so any other point would put them somewhere else than
// configured.
std::optional<Pos> spawn_cell(const Config& config) {
    const auto point = parse_pos(config.text("static_spawnpoint").value_or(""));
    if (!point || cell_of(*point).centre() != *point) return std::nullopt;
    return cell_of(*point);
}

}  // namespace

Gui::Gui(Ctf& ctf) : ctf_(ctf) {
    // The handler holds `this`, so the object must stay at its address for as long as the engine
    // may call it.
    ctf.engine.screens.on_submit.add([this](const Submission& submitted) { on_submit(submitted); });
}

// The order here is the order of the tabs on screen. Settings has no setting of its own and so is
// never removed. `open_panel` and the handling of tab presses use the same list, which keeps a
// page that is turned off out of reach there too.
std::vector<Gui::Tab> Gui::offered_tabs() const {
    // clang-format off
    std::vector<Tab> offered = {
        {"board", "News",      "news",  "news_gui",          &Gui::team_board},
        {"flags", "Flags",     "flags", "flag_teleport_gui", &Gui::team_flags},
        {"diplo", "Diplomacy", "diplo", "diplomacy",         &Gui::team_dip},
        {"admin", "Settings",  "admin", "",                  &Gui::team_settings},
    };
    // clang-format on
    std::erase_if(offered,
                  [this](const Tab& tab) { return !tab.setting.empty() && !ctf_.is_on(tab.setting); });
    return offered;
}

// Columns are given out only to the tabs on offer, so one that is turned off leaves no gap:
// without News, Flags stands in column 0.
ui::Screen Gui::tabs() const {
    ui::Screen screen{.size = panel_size};
    int column = 0;
    for (const Tab& tab : offered_tabs())
        screen.add(ui::Button{in_column(column++, 0), std::string(tab.field), std::string(tab.label)});
    return screen;
}

void Gui::open_panel(std::string_view name, std::string_view team) {
    // The built-in value "news" ensures that there is a text to dereference.
    const std::string initial = *ctf_.setting("team_gui_initial").text();
    for (const Tab& tab : offered_tabs())
        if (tab.page == initial) return std::invoke(tab.show, this, name, team);
    // Reached when the setting names no page, or one that is turned off. With the news off as
    // well, nothing opens.
    if (ctf_.is_on("news_gui")) team_board(name, team);
}

void Gui::team_board(std::string_view name, std::string_view team) {
    const TeamRecord* record = viewable(team);
    if (!record) return;
    const bool manages = ctf_.can_mod(name, team);

    ui::Screen screen = tabs();
    const int rows = add_posts(screen, *record, manages, ctf_.engine.log);
    // Can also mean that the log holds only requests and the viewer may not manage the team.
    if (rows == 0) {
        screen.add(ui::Label{{0.2, board_row_y(1)}, "Welcome to the news panel"});
        screen.add(ui::Label{{0.2, board_row_y(2)}, "News such as attacks will appear here"});
    } else if (manages) {
        // Requests may run on below the last row of news.
        screen.size.y = std::max(screen.size.y, board_row_y(rows + 4));
        // Stands on the bottom edge of the panel. Four requests use 12 half-lines, which makes the
        // panel 8.5 high and puts the button at 7.7, below the last strip's end at 7.
        screen.add(ui::Button{in_column(columns - 1, screen.size.y - button_height), "clear", "Clear all"});
    }
    show(name, board_screen, std::move(screen));
}

// The spawn comes first, so the limit on buttons can't cut it off. A flag without a name is
// labelled with its position. Button names are made from positions, so two flags with the same
// name stay distinct.
std::vector<Gui::Destination> Gui::destinations(const TeamRecord& team) const {
    std::vector<Destination> places;
    if (const auto spawn = spawn_cell(ctf_.engine.config); spawn && ctf_.is_on("spawn_in_flag_teleport_gui"))
        places.push_back({*spawn, "Spawn"});
    for (const FlagRecord& flag : team.flags)
        places.push_back({flag.pos, flag.name.value_or(pos_text(flag.pos))});
    return places;
}

void Gui::team_flags(std::string_view name, std::string_view team) {
    const TeamRecord* record = viewable(team);
    if (!record) return;

    ui::Screen screen = tabs();
    screen.add(ui::Label{{0.2, 1.2}, "Click a flag button to go there"});
    int cell = 0;
    for (const Destination& place : destinations(*record)) {
        // Fills row by row: cell 5 is row 1, column 1, at y 3.
        const int row = cell / columns;
        screen.add(ui::Button{in_column(cell % columns, 2 + row), place.field(), place.label});
        if (++cell == most_flag_buttons) break;
    }
    show(name, flags_screen, std::move(screen));
}

void Gui::team_dip(std::string_view name, std::string_view team) {
    if (!viewable(team)) return;
    // Another team's page can be opened from this one, but moves are offered only on the viewer's
    // own, since a press is carried out for the player's own team.
    const bool decides = ctf_.team_of(name) == team && ctf_.can_mod(name, team);

    ui::Screen screen = tabs();
    screen.add(ui::Label{{0.2, 1.2}, concat("Diplomacy from the perspective of ", team)});
    int row = 0;
    for (const auto& [other, record] : ctf_.teams) {
        if (other == team) continue;
        const std::string state = ctf_.diplo.get(team, other);
        Strip strip(screen, 2 + 1.2 * row, state);
        strip.button(0.1, 3.2, "team_" + other, other);
        strip.label(3.6, state);
        if (decides) add_moves(strip, ctf_.diplo, team, other);
        // Teams come in the order of their names, and those after the fourth are left out.
        if (++row == most_diplomacy_rows) break;
    }
    show(name, dip_screen, std::move(screen));
}

void Gui::team_settings(std::string_view name, std::string_view team) {
    const TeamRecord* record = viewable(team);
    if (!record) return;

    ui::Screen screen = tabs();
    if (ctf_.can_mod(name, team)) {
        screen.add(ui::TextField{{3, 2, 4, 1.2}, "color", "Team Color", record->data.color});
        screen.add(ui::Button{{4, 3.6, 2, button_height}, "save", "Save"});
    } else {
        screen.add(ui::Label{{0.2, 1.2}, "You do not own this team!"});
    }
    show(name, settings_screen, std::move(screen));
}

// The common gate of the pages: both switches must be on and the team must exist.
const TeamRecord* Gui::viewable(std::string_view team) {
    return ctf_.is_on("gui") && ctf_.is_on("team_gui") ? ctf_.team(team) : nullptr;
}

void Gui::show(std::string_view name, std::string screen_name, ui::Screen screen) {
    ctf_.engine.screens.show(ctf_.engine.players.find(name), std::move(screen_name), std::move(screen));
}

}  // namespace ostwyn::ctf
