/*
 * Defines the flag as two stacked nodes, a pole and a top, and keeps them in step with the team
 * records. The nodes pass punches and right-clicks to the handlers in Flags, always with the
 * position of the pole. Placing a flag records it for the placer's team, and a periodic action
 * redraws the top from the record, so a take or a capture becomes visible without touching the
 * nodes itself. The record decides: a pole without one is removed. Respawning players are moved to
 * their team's spawn.
 */
#include "mods/devaririvaveza/ctf/flag.h"

#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf {
namespace {

constexpr std::string_view captured_top = "ctf:flag_captured_top";
// Has to be a key of Ctf::flag_colors, because tops are registered for those colours only.
constexpr std::string_view default_colour = "red";
constexpr char wood[] = "default_wood.png";

constexpr Box pole_box{{0.25, -0.5, 0}, {0.3125, 0.5, 0.0625}};
// The cloth ends at x 0.25, exactly where the pole begins, so the two boxes meet without a gap.
constexpr Box cloth_box{{-0.5, 0, 0}, {0.25, 0.5, 0.0625}};

/// A bare length of pole that stands `height` cells above the flag's own cell, and answers for that.
ItemDef flag_node(Flags& flags, std::string description, int height, Groups groups) {
    groups.insert({{"immortal", 1}, {"is_flag", 1}});
    ItemDef node{.description = std::move(description),
                 .groups = std::move(groups),
                 .form = Form::boxes,
                 .tiles = {wood},
                 .boxes = {pole_box},
                 .light_passes = true,
                 .walkable = false};
    node.on_punch = [&flags, height](Pos pos, const Player& player) {
        // Records are found by the pole's position. A punch on a top at y 11 has height 1 and is
        // looked up at y 10, while the pole itself uses height 0.
        flags.on_punch(pos.below(height), player);
    };
    node.on_right_click = [&flags, height](Pos pos, const Player& player) {
        flags.on_right_click(pos.below(height), player);
    };
    return node;
}

ItemDef top_node(Flags& flags, std::string_view what) {
    return flag_node(flags, concat("You are not meant to have this! - ", what), 1,
                     {{"flag_top", 1}, {"not_in_creative_inventory", 1}});
}

}  // namespace

Flags::Flags(Ctf& ctf) : ctf_(ctf) {
    Engine& engine = ctf.engine;
    // Runs while Ctf is still being built. It reads flag_colors, which Ctf declares before its
    // modules and which is therefore ready.
    register_nodes();
    engine.recipes.add_shaped(flag_pole,
                              {{"group:stick", "group:wool"}, {"group:stick", ""}, {"group:stick", ""}});
    engine.players.on_respawn.add([this](Respawn& respawn) { place_at_spawn(respawn); });
    // Only the bottom node is in this group, so each flag is visited once and not again for its
    // top.
    engine.rules.add_periodic_action({
        .nodes = {"group:flag_bottom"},
        .interval = 5,
        .run = [this](const Firing& at) { keep_up(at.pos); },
    });
}

void Flags::register_nodes() {
    Items& items = ctf_.engine.items;

    ItemDef pole = flag_node(*this, "Flag", 0, {{"flag_bottom", 1}});
    pole.image = "flag_item.png";
    pole.on_construct = [this](Pos pos) { ctf_.engine.map.meta(pos).set_hover_text("Unowned flag"); };
    pole.can_place = [this](const Placement& placing) { return can_place(placing); };
    pole.after_place = [this](Placement& placed) { after_place(placed); };
    items.register_node(flag_pole, pole);

    for (const auto& [colour, rgb] : ctf_.flag_colors) {
        ItemDef top = top_node(*this, "flag top");
        top.tiles = {
            wood, wood, wood, wood, concat("flag_", colour, "2.png"), concat("flag_", colour, ".png")};
        top.boxes.push_back(cloth_box);
        items.register_node(flag_top(colour), top);
    }
    // Gets no cloth box, so a held flag shows as a bare pole.
    items.register_node(captured_top, top_node(*this, "flag captured"));
}

bool Flags::can_place(const Placement& placing) {
    // after_place dereferences the placer's team without a test and relies on this check.
    if (!ctf_.team(ctf_.team_of(placing.placer.name()))) {
        ctf_.engine.chat.tell(placing.placer, "You are not part of a team!");
        return false;
    }
    // The top replaces what is above, which must not be a way to destroy a filled chest, a node on land
    // that the placer may not change, the pole of a standing flag, whose record would be left without
    // a node that anyone could reach, or anything else that nobody could dig.
    const Pos above = placing.pos.above();
    if (!ctf_.area.is_top_free(placing.pos)) return false;
    if (!ctf_.engine.actions.can_dig(above, placing.placer)) return false;
    return !ctf_.engine.protection.refuses(above, placing.placer.name());
}

void Flags::after_place(const Placement& placed) {
    Territory& area = ctf_.area;
    const std::string name = ctf_.team_of(placed.placer.name());
    TeamRecord& team = *ctf_.team(name);

    // A pole that was blasted or edited away has left its record behind.
    if (const FlagRecord* former = area.get_flag(placed.pos))
        area.delete_flag(std::string(former->team), placed.pos);
    area.add_flag(name, placed.pos);

    // A team without a pole at its spawn has nothing to move, so get_spawn is left to settle the
    // spawn. Otherwise, where only one flag is allowed, the old one comes down before the spawn
    // moves to the new pole.
    if (!area.has_pole_at_spawn(team)) {
        area.get_spawn(name);
    } else if (!ctf_.is_on("multiple_flags")) {
        ctf_.engine.chat.announce(name, "'s flag has been moved");
        area.take_down_flag(name, *team.spawn);
        team.spawn = placed.pos;
    }
    ctf_.save();
    // Draws the top at once instead of waiting for the periodic action. A fresh flag has no name
    // and no claim, so a record with position and team is enough.
    hoist({.pos = placed.pos, .team = name}, team);
}

void Flags::keep_up(Pos pole) {
    const FlagRecord* flag = ctf_.area.get_flag(pole);
    // A flag whose team no longer exists is treated like one without a record, and its nodes are
    // removed.
    if (TeamRecord* team = flag ? ctf_.team(flag->team) : nullptr) return hoist(*flag, *team);
    ctf_.engine.log.print("Flag does not exist! ", pole);
    ctf_.area.remove_flag_nodes(pole);
}

void Flags::hoist(const FlagRecord& flag, TeamRecord& team) {
    // The default is stored in the team, not just used for drawing, so the save happens once and
    // later visits find a colour.
    if (team.data.color.empty()) {
        team.data.color = default_colour;
        ctf_.save();
    }
    Map& map = ctf_.engine.map;
    const std::string text = flag.is_named() ? concat(*flag.name, " - ", flag.team) : flag.team + "'s flag";
    map.meta(flag.pos).set_hover_text(text);
    // The pole's text is already up to date at this point. If something else stands above, it is
    // left alone and no top is drawn.
    if (!ctf_.area.is_top_free(flag.pos)) return;
    map.set(flag.pos.above(), flag.claimed ? std::string(captured_top) : flag_top(team.data.color));
    map.meta(flag.pos.above()).set_hover_text(text);
}

void Flags::place_at_spawn(Respawn& respawn) {
    const std::string team = ctf_.team_of(respawn.player.name());
    // get_spawn comes first because the spawn is dereferenced below. If it finds none, the player
    // is left to the usual respawn, since placed is not set.
    if (!ctf_.area.get_spawn(team)) return;
    ctf_.engine.log.print("Player ", respawn.player.name(), " moved to team spawn");
    respawn.player.set_position(ctf_.team(team)->spawn->centre());
    respawn.placed = true;
}

}  // namespace ostwyn::ctf
