/*
 * Lets those who manage a team name or delete one of its flags. Opening the board stores the
 * pole's position under the player's name. A submission then looks the flag up again from that
 * position and checks the player's rights once more, since the flag may be gone or in other hands
 * by then.
 */
#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf {
namespace {

ui::Screen naming_screen(const FlagRecord& flag) {
    return {.size = {6, 2.5},
            .elements = {
                ui::TextField{{0, 0, 6, 1.2}, "flag_name", "Flag Name", flag.name.value_or("")},
                ui::Button{.at = {0.8, 1.6, 2, 0.8}, .name = "save", .label = "Save", .exit = true},
                ui::Button{.at = {3.2, 1.6, 2, 0.8}, .name = "delete", .label = "Delete", .exit = true}}};
}

void rename_flag(Ctf& ctf, FlagRecord& flag, const std::string& name) {
    // Put together before the name changes, because it quotes the old one. A flag whose name was
    // cleared counts as unnamed here and gets the second wording.
    const std::string news =
        flag.is_named() ? concat(*flag.name, " was renamed to ", name)
                        : concat("A flag was named ", name, " at (", flag.pos.x, ",", flag.pos.z, ")");
    flag.name = name;
    ctf.engine.log.print(news);
    ctf.post(flag.team, {news, "flag_info"});
}

}  // namespace

void Gui::flag_board(const std::string& name, Pos pos) {
    FlagRecord* flag = ctf_.area.get_flag(pos);
    if (!flag || flag->team.empty()) return;

    if (!ctf_.can_mod(name, flag->team)) {
        if (ctf_.team_of(name) == flag->team) team_board(name, flag->team);
    } else if (!ctf_.is_on("flag_names")) {
        // With flag names turned off, opening the board drops the flag's name, so its button on
        // the flag screen falls back to the position.
        flag->name.reset();
        ctf_.save();
    } else if (ctf_.is_on("gui")) {
        flag_data[name] = pos;
        show(name, flag_board_screen, naming_screen(*flag));
    }
}

void Gui::handle_flag_board(const Submission& submitted) {
    const ui::Fields& fields = submitted.fields;
    // A save counts only together with the text field. If a submission carries both buttons,
    // saving wins over deleting.
    const bool saves = fields.contains("save") && fields.contains("flag_name");
    const auto opened = flag_data.find(submitted.player.name());
    if (opened == flag_data.end() || (!saves && !fields.contains("delete"))) return;

    FlagRecord* flag = ctf_.area.get_flag(opened->second);
    if (!flag && !saves) ctf_.engine.log.print("No flag?!");
    if (!flag || flag->team.empty() || !ctf_.can_mod(submitted.player.name(), flag->team)) return;

    if (saves) return rename_flag(ctf_, *flag, fields.text("flag_name"));
    // The team's name is passed as a copy, since the original lives in the record that this call
    // takes down.
    ctf_.area.take_down_flag(std::string(flag->team), flag->pos);
    ctf_.save();
}

}  // namespace ostwyn::ctf
