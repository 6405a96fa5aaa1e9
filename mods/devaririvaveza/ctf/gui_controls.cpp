/*
 * Carries out what players press on the panel's screens. `on_submit` sends the flag board to its
 * own handler; for the other screens it looks up the player's present team, and the controls act
 * for that team even if another's page was open. Tabs, "clear" and the settings' "save" are tried
 * first and end the handling when they match, otherwise the screen's own handler runs. Board,
 * settings and diplomacy actions finish by showing a page again with the data as it then stands.
 */
#include <algorithm>

#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf {
namespace {

/// What the name of the pressed button carries after this prefix.
std::optional<std::string> pressed(const Submission& submitted, std::string_view prefix) {
    // For the prefix "team_", a button "team_red" gives "red". If several names match, only the
    // first counts.
    const std::vector<std::string> carried = submitted.fields.names_after(prefix);
    return carried.empty() ? std::nullopt : std::optional(carried.front());
}

void set_colour(Ctf& ctf, const Player& player, TeamRecord& team, const std::string& colour) {
    // A colour exists if there is a flag top for it: "red" needs an item named "ctf:flag_top_red".
    // This keeps the team's colour to one that its flags can fly.
    if (!ctf.engine.items.find(flag_top(colour)))
        return ctf.engine.chat.tell(player, "Color ", colour, " does not exist!");
    ctf.engine.log.print("Setting color...");
    team.data.color = colour;
    ctf.save();
}

}  // namespace

void Gui::on_submit(const Submission& submitted) {
    const std::string& screen = submitted.screen_name;
    if (screen == flag_board_screen) return handle_flag_board(submitted);
    if (screen != board_screen && screen != flags_screen && screen != dip_screen && screen != settings_screen)
        return;

    TeamRecord* own = ctf_.team(ctf_.team_of(submitted.player.name()));
    // A player without a team has nothing to act on, so the press is ignored.
    if (!own || handle_shared(submitted, *own)) return;
    if (screen == board_screen) handle_board(submitted, *own);
    if (screen == flags_screen) handle_flags(submitted, *own);
    if (screen == dip_screen) handle_dip(submitted, *own);
}

bool Gui::handle_shared(const Submission& submitted, TeamRecord& own) {
    const ui::Fields& fields = submitted.fields;
    const std::string& name = submitted.player.name();
    const std::string& team = own.data.name;

    // Only these: a forged press must not open a screen that the server has turned off.
    const std::vector<Tab> offered = offered_tabs();
    for (const std::string_view field : {"flags", "board", "diplo", "admin"}) {
        const auto tab = std::ranges::find(offered, field, &Tab::field);
        if (tab == offered.end() || !fields.contains(field)) continue;
        std::invoke(tab->show, this, name, team);
        return true;
    }
    // Empties the whole board, so the posts of open requests go along with the news.
    if (fields.contains("clear") && ctf_.can_mod(name, team)) {
        own.log.clear();
        ctf_.save();
        team_board(name, team);
        return true;
    }
    // The page is shown again even if the colour was refused, and its field then holds the stored
    // colour.
    if (fields.contains("save") && submitted.screen_name == settings_screen) {
        if (const auto colour = fields.get("color"); colour && ctf_.can_mod(name, team))
            set_colour(ctf_, submitted.player, own, *colour);
        team_settings(name, team);
        return true;
    }
    return false;
}

void Gui::handle_board(const Submission& submitted, const TeamRecord& own) {
    const auto yes = pressed(submitted, "btn_y"), no = pressed(submitted, "btn_n");
    if (!yes && !no) return;
    // "btn_y3" answers the third post of the log with yes. A suffix that is not a whole number
    // answers nothing, but the board is still shown again.
    if (const auto place = parse_whole(yes ? *yes : *no))
        ctf_.diplo.answer_offer(submitted.player.name(), *place, yes.has_value());
    team_board(submitted.player.name(), own.data.name);
}

void Gui::handle_flags(const Submission& submitted, const TeamRecord& own) {
    // The press is compared with the destinations of this moment instead of being parsed, so a
    // position that is no longer on the list moves nobody.
    for (const Destination& place : destinations(own))
        if (submitted.fields.contains(place.field()))
            return submitted.player.set_position(place.pos.centre());
}

void Gui::handle_dip(const Submission& submitted, const TeamRecord& own) {
    using enum Diplomacy::Move;
    const std::string& name = submitted.player.name();
    // Returns to the own team's page, the only one on which these buttons are drawn.
    const auto make = [&](Diplomacy::Move move, const std::string& other) {
        ctf_.diplo.make_move(name, move, other);
        team_dip(name, own.data.name);
    };

    if (const auto other = pressed(submitted, "team_")) return team_dip(name, *other);
    // One button serves two states. At war it only makes an offer, which the other team has to
    // answer; otherwise it ends the alliance.
    if (const auto other = pressed(submitted, "peace_"))
        return make(ctf_.diplo.get(own.data.name, *other) == "war" ? offer_peace : end_alliance, *other);
    if (const auto other = pressed(submitted, "war_")) return make(declare_war, *other);
    if (const auto other = pressed(submitted, "alli_")) return make(offer_alliance, *other);
    if (const auto other = pressed(submitted, "cancel_")) return make(withdraw_offer, *other);
}

}  // namespace ostwyn::ctf
