/*
 * Keeps a label with the team's name on players' HUDs. `Hudkit` remembers the id of each element
 * by player and key, and `TeamHud` adds the label when no id is known and alters it in place
 * otherwise. This runs at joining and again for everyone connected about every ten seconds, so a
 * change of team or colour appears without a call from elsewhere.
 */
#include "mods/devaririvaveza/ctf/hud.h"

#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf {
namespace {

constexpr char label_key[] = "ctf:hud_team";
constexpr double refresh_seconds = 10;
constexpr std::uint32_t black = 0x000000;

}  // namespace

bool Hudkit::add(const Player& player, const std::string& key, ui::HudElement element) {
    // Replaces an id already stored under the key, after which the older element can't be reached
    // from here. Check `exists` first, as `update` does.
    players[player.name()][key] = player.hud().add(std::move(element));
    return true;
}

bool Hudkit::remove(const Player& player, const std::string& key) {
    const ui::Hud::Id* id = id_of(player, key);
    if (!id) return false;
    // `id` points into the map, so it has to be used before the entry is erased.
    player.hud().remove(*id);
    players[player.name()].erase(key);
    return true;
}

const ui::Hud::Id* Hudkit::id_of(const Player& player, std::string_view key) const {
    const auto elements = players.find(player.name());
    if (!player || elements == players.end()) return nullptr;
    const auto id = elements->second.find(key);
    return id != elements->second.end() ? &id->second : nullptr;
}

TeamHud::TeamHud(Ctf& ctf) : ctf_(ctf) {
    ctf.engine.rules.on_step.add([this](double seconds) {
        seconds_since_refresh_ += seconds;
        if (seconds_since_refresh_ > refresh_seconds) updateAll();
    });
    // A HUD starts empty at every join, and the old ids would then name other packages' elements.
    ctf.engine.players.on_leave.add([this](const Player& player) { remove(player, label_key); });
    ctf.engine.players.on_join.add([this](const Player& player) {
        if (ctf_.is_on("hud")) update(player);
    });
}

bool TeamHud::update(const Player& player) {
    const TeamRecord* team = player ? ctf_.team(ctf_.team_of(player.name())) : nullptr;
    if (!team) return false;
    // A team with no colour, or one that is not in the table, gets a black label.
    const auto known = ctf_.flag_colors.find(team->data.color);
    const std::uint32_t colour = known != ctf_.flag_colors.end() ? known->second : black;

    if (!exists(player, label_key))
        return add(player, label_key,
                   {.anchor = {1, 0}, .offset = {-100, 20}, .text = team->data.name, .colour = colour});
    change(player, label_key, &ui::HudElement::text, team->data.name);
    change(player, label_key, &ui::HudElement::colour, colour);
    return false;
}

void TeamHud::updateAll() {
    // Reset before the switch is checked; otherwise, with the HUD turned off, every step after the
    // first ten seconds would come here again.
    seconds_since_refresh_ = 0;
    if (!ctf_.is_on("hud")) return;
    for (const Player& player : ctf_.engine.players.connected()) update(player);
}

}  // namespace ostwyn::ctf
