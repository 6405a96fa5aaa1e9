/*
 * Puts a dead player's belongings into a bones node where he died, or drops them there when no
 * node can be laid. On each death `leave_belongings` loads the cell, asks `gives_way`, lets
 * `lay_bones` move the main list and crafting grid into the node, and spills the rest. The node's
 * metadata holds the items, the owner and the time of death. Its rules for digging and taking go
 * by the owner, whom `disown` clears when the share time is over or the bones are emptied.
 */
#include <cmath>

#include "mods/bones/bones.h"
#include "mods/default/chests.h"
#include "mods/default/sounds.h"

namespace ostwyn::bones {
namespace {

constexpr std::string_view bones_name = "bones:bones";
constexpr double default_share_time = 1200;
constexpr double timer_seconds = 10;

// Bones without an owner are open to every player, but an absent player is refused even there.
bool may_handle(const Metadata& bones, const Player& player) {
    const std::string owner = bones.text("owner");
    return player && (owner.empty() || owner == player.name());
}

void disown(Metadata& bones) {
    const std::string owner = bones.text("owner");
    // A second call must not rewrite the hover text, which would then lack the name.
    if (owner.empty()) return;
    bones.set_hover_text(concat(owner, "'s old bones"));
    bones.set_text("owner", "");
}

void spill(Engine& engine, InventoryList& list, Pos pos) {
    for (ItemStack& stack : list.take_all()) engine.dropped_items.spawn(pos.centre(), std::move(stack));
}

/// True while the bones still wait for their share time.
bool age(Engine& engine, Pos pos) {
    const double share_time = engine.config.number("bones_share_time").value_or(default_share_time);
    // A share time of 0 turns ageing off: the owner is kept and the bones do not count as waiting.
    if (share_time == 0) return false;
    Metadata& bones = engine.map.meta(pos);
    // Bones laid at game time 5000 with the default of 1200 seconds are disowned by the first
    // timer run at 6200 or later.
    if (engine.clock.game_time() < bones.number("time") + share_time) return true;
    disown(bones);
    return false;
}

ItemDef bones_node(Engine& engine) {
    Map& map = engine.map;
    const Tile side = "bones_side.png";
    ItemDef node{
        .description = "Bones",
        .groups = {{"dig_immediate", 2}},
        .tiles = {"bones_top.png", "bones_bottom.png", side, side, "bones_rear.png", "bones_front.png"},
        .orientation = Orientation::facing,
        .sounds = default_::node_sound_dirt_defaults({.footstep = Sound{"default_gravel_footstep", 0.5},
                                                      .dug = Sound{"default_gravel_footstep", 1.0}})};
    node.can_dig = [&map](Pos pos, const Player& digger) {
        // Once the bones are empty, ownership no longer matters for digging.
        return may_handle(map.meta(pos), digger) || map.meta(pos).list("main").is_empty();
    };
    // Whatever the bones still hold is dropped when the node goes, so digging them up loses
    // nothing.
    node.on_destruct = [&engine](Pos pos) { spill(engine, engine.map.meta(pos).list("main"), pos); };
    node.on_timer = [&engine](Pos pos) { return age(engine, pos); };
    node.inventory.allow = [&map](const Transfer& asked) {
        const bool allowed =
            asked.kind != Transfer::Kind::put && may_handle(map.meta(asked.pos), asked.player);
        // The result is how many items may move. Putting in gives 0 for everyone, the owner
        // included.
        return allowed ? asked.stack.count : 0;
    };
    node.inventory.after = [&map](const Transfer& done) {
        Metadata& bones = map.meta(done.pos);
        // Taking the last item ends ownership at once, without waiting for the timer. Bones that
        // still hold something or have no owner are left alone.
        if (bones.text("owner").empty() || !bones.list("main").is_empty()) return;
        disown(bones);
        bones.remove_node_screen();
    };
    return node;
}

/// Not a flag, nor what nobody could dig or build over, such as a character's spawner.
bool gives_way(Engine& engine, Pos pos, const Player& dead) {
    const KindId kind = engine.map.cell(pos).kind;
    return engine.items.kind(kind).group("is_flag") <= 0 && engine.items.can_be_changed(kind) &&
           engine.actions.can_dig(pos, dead);
}

void lay_bones(Engine& engine, Pos pos, const Player& dead) {
    // The node comes out as the dead player would dig it, so that what only its owner may dig, such as a
    // steel door, is not lost under the bones, and older bones give up what they hold.
    engine.actions.dig_for(pos, dead);
    engine.map.set(pos, bones_name, facing_of(dead.look()));

    Metadata& bones = engine.map.meta(pos);
    InventoryList& kept = bones.list("main");
    // The list needs its slots before the loop below can fill them.
    kept.resize(default_::chest_slots);
    // Copies slot by slot, so items keep their places. Slots of the main list beyond the chest's
    // size stay with the player until the caller spills them.
    for (int slot = 0; slot < kept.size(); ++slot) {
        kept.set(slot, dead.main().get(slot));
        dead.main().set(slot, {});
    }
    InventoryList& grid = dead.inventory()["craft"];
    // What `add` could not fit goes back to its grid slot, for the caller to spill.
    for (int slot = 0; slot < grid.size(); ++slot) grid.set(slot, kept.add(grid.get(slot)));

    bones.set_node_screen(default_::chest_formspec());
    bones.set_hover_text(concat(dead.name(), "'s fresh bones"));
    bones.set_text("owner", dead.name());
    bones.set_number("time", std::floor(engine.clock.game_time()));
    engine.map.start_timer(pos, timer_seconds);
}

void leave_belongings(Engine& engine, const Player& dead) {
    // In creative mode the dead keep everything and no bones are laid.
    if (engine.config.is_yes("creative_mode")) return;
    const Pos pos = cell_of(dead.position());
    // Loads just this one cell, which `gives_way` is about to read.
    engine.map.load({pos, pos});
    if (gives_way(engine, pos, dead)) lay_bones(engine, pos, dead);

    // Whatever no bones have taken.
    spill(engine, dead.main(), pos);
    spill(engine, dead.inventory()["craft"], pos);
    // The grid has been emptied by now, so the result shown for it must be worked out afresh,
    // after the spill and not before.
    engine.transfers.show_craft_result(dead);
}

}  // namespace

Bones::Bones(Engine& engine) {
    engine.items.register_node(bones_name, bones_node(engine));
    engine.players.on_death.add([&engine](const Player& dead) { leave_belongings(engine, dead); });
}

}  // namespace ostwyn::bones
