/*
 * Registers, for a kind of character, a node that turns into the character once its placer has
 * named it. Constructing the node sets up the naming screen, placing it records the owner, and a
 * submission from that owner leads to name_character, which spawns the character and removes the
 * node. Until then a punch can take the node away again.
 */
#include "mods/default/sounds.h"
#include "mods/kithra/kithra/modules.h"

namespace ostwyn::kithra {
namespace {

constexpr const char* top_image = "kithra_inv_top.png";

ui::Screen naming_screen() {
    return {
        .size = {8, 3.2},
        .elements = {ui::Label{{0, 0}, "NPC Name, max 12 characters (A-Za-z0-9_-)"},
                     ui::TextField{.at = {0, 0.7, 8, 1.2}, .name = "name", .label = "Name"},
                     ui::Button{.at = {3.8, 2.3, 2, 0.8}, .name = "cancel", .label = "Cancel", .exit = true},
                     ui::Button{.at = {6, 2.3, 2, 0.8}, .name = "submit", .label = "Ok", .exit = true}}};
}

bool is_placer(Map& map, Pos pos, const Player& player) {
    return player.name() == map.meta(pos).text("owner");
}

void take_away(Engine& engine, Pos pos, const Player& puncher) {
    // Ownership and the node's name are both read before the node is removed, since afterwards the
    // position no longer holds them. The placer gets the spawner back, while an administrator
    // merely clears it away.
    const bool is_owner = is_placer(engine.map, pos, puncher);
    if (!is_owner && !engine.privileges.has(puncher.name(), server_admin)) return;
    const ItemStack spawner{engine.map.name(pos)};
    engine.map.remove(pos);
    if (is_owner) engine.dropped_items.give_or_drop(puncher, spawner);
}

void name_character(Kithra& kithra, std::string_view kind, Pos pos, const Player& namer,
                    const std::string& npc_name) {
    Engine& engine = kithra.engine;
    if (!get_valid_npc_name(npc_name)) return engine.chat.tell(namer, "Error: Invalid NPC Name!");
    // spawn refuses a taken name too, but returns only null; checking here gives the player a
    // reason.
    if (kithra.get_index().contains(npc_name)) return engine.chat.tell(namer, "Error: Name Already Taken!");

    // Half a turn is added to the namer's yaw, so that the character looks back at the namer.
    const Origin facing_namer{pos.centre().raised(0.5), namer.yaw() + pi};
    Npc* npc = kithra.spawn(kind, facing_namer, npc_name, namer.name());
    // When the spawn fails the node stays in place, so the placer can submit a name again.
    if (npc == nullptr) return;
    engine.map.remove(pos);
    npc->on_registered(pos, namer);
}

}  // namespace

void register_spawner(Kithra& kithra, const std::string& kind, const NpcDefinition& definition) {
    Engine& engine = kithra.engine;
    const std::string& side = definition.inventory_image;
    ItemDef spawner{.description = definition.description,
                    .image = image::cube(top_image, side, side),
                    .groups = {{"falling_node", 1}},
                    .tiles = {top_image, side},
                    .orientation = Orientation::facing,
                    .sounds = default_::node_sound_defaults()};
    if (!kithra.settings.KITHRA_SHOW_IN_CREATIVE) spawner.groups["not_in_creative_inventory"] = 1;

    // The definition is held by reference and read whenever such a node is constructed, so it must
    // stay where it is for as long as the node is registered.
    spawner.on_construct = [&engine, &definition](Pos pos) {
        Metadata& meta = engine.map.meta(pos);
        meta.set_node_screen(naming_screen());
        meta.set_hover_text(definition.description + " spawner");
    };
    spawner.after_place = [&engine](Placement& placed) {
        // is_placer compares with this name, so it decides who may name the character and who gets
        // the spawner back.
        engine.map.meta(placed.pos).set_text("owner", placed.placer.name());
        placed.item = Placement::Item::used_up;
    };
    spawner.on_punch = [&engine](Pos pos, const Player& puncher) { take_away(engine, pos, puncher); };
    spawner.on_submit = [&kithra, kind](Pos pos, const Player& sender, const ui::Fields& fields) {
        // A submission without the cancel field counts as an attempt to name, whichever way it was
        // sent; those of other players are ignored.
        if (!fields.contains("cancel") && is_placer(kithra.engine.map, pos, sender))
            name_character(kithra, kind, pos, sender, fields.text("name"));
    };
    // The kind "kithra:trade_npc" gets the node "kithra:trade_npc_spawner".
    engine.items.register_node(kind + "_spawner", std::move(spawner));
}

}  // namespace ostwyn::kithra
