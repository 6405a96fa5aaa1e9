#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf {

void Ctf::set_built_in_settings() {
    _set("node_ownership", true);
    _set("multiple_flags", true);
    _set("flag_capture_take", false);  // a flag is won only once its taker has reached a flag at home
    _set("gui", true);
    _set("hud", true);
    _set("team_gui", true);
    _set("flag_teleport_gui", true);
    _set("spawn_in_flag_teleport_gui", false);
    _set("news_gui", true);
    _set("diplomacy", true);
    _set("flag_names", true);
    _set("team_channel", true);
    _set("global_channel", true);
    _set("players_can_change_team", true);
    _set("allocate_mode", 0);     // 0 no team, 1 any team, 2 one of the two fullest, 3 the smallest
    _set("maximum_in_team", -1);  // for modes 1 and 2; -1 is no cap
    _set("default_diplo_state", "war");
    _set("flag_protect_distance", 25);
    _set("team_gui_initial", "news");  // or "flags", "diplo", "admin"
}

void Ctf::_set(std::string key, Value value) {
    _defsettings[std::move(key)] = std::move(value);
}

Value Ctf::setting(std::string_view key) const {
    const auto found = _defsettings.find(key);
    const Value built_in = found != _defsettings.end() ? found->second : Value();
    const auto configured = engine.config.text(concat("ctf_", key));

    if (!configured) {
        if (built_in.is_nil()) engine.log.print("[DevarirIvaVeza] Setting ", key, " not found!");
        return built_in;
    }
    if (const auto number = built_in.number()) return parse_number(*configured).value_or(*number);
    if (built_in.flag().has_value()) return reads_as_yes(*configured);
    return *configured;
}

}  // namespace ostwyn::ctf
