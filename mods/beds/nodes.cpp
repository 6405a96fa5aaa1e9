/*
 * Makes each bed from two nodes: a foot, which is placed, clicked and dug, and a head, which the
 * foot's hooks set and remove. Both carry the same param2, and the foot's tells where the head
 * lies. The foot's metadata names the occupant under "player"; right clicks set and clear it, and
 * a periodic action clears it when the occupant is no longer there. `lies_in_bed` goes the other
 * way, from a player's position back to a foot that names him.
 */
#include "mods/beds/nodes.h"

#include "mods/default/sounds.h"

namespace ostwyn::beds {
namespace {

constexpr std::string_view foot_prefix = "beds:bed_bottom_";
constexpr std::string_view head_prefix = "beds:bed_top_";

struct Bed {
    const char *colour, *description;
};

constexpr Bed all_beds[] = {
    {"red", "Red Bed"},     {"orange", "Orange Bed"}, {"yellow", "Yellow Bed"},
    {"green", "Green Bed"}, {"blue", "Blue Bed"},     {"violet", "Violet Bed"},
    {"black", "Black Bed"}, {"grey", "Grey Bed"},     {"white", "White Bed"},
};

constexpr Box mattress{{-0.5, 0, -0.5}, {0.5, 0.3125, 0.5}};
constexpr Box pillow{{-0.4375, 0.3125, 0.0625}, {0.4375, 0.4375, 0.5}};
// Runs to 1.5 along z, one cell beyond the foot, so that the foot's selection covers the head as
// well.
constexpr Box whole_bed{{-0.5, -0.5, -0.5}, {0.5, 0.3125, 1.5}};

/// The leg in the corner on these sides of the cell, each -1 or 1.
constexpr Box leg(int x, int z) {
    // `leg(-1, 1)` is centred on x -0.4375 and z 0.4375; with a half width of 0.0625 its outer
    // faces lie flush with the cell's sides.
    return Box{{-0.0625, -0.5, -0.0625}, {0.0625, 0, 0.0625}}.shifted({x * 0.4375, 0, z * 0.4375});
}

Pos head_of(Pos foot, const Node& node) {
    return foot + facing_direction(node.param2);
}

// The name in the foot's metadata decides: the occupant gets up, an empty bed takes the player,
// and a click on a bed that somebody else occupies changes nothing.
void lie_down_or_get_up(Map& map, Pos foot, const Player& player) {
    const Node node = map.node(foot);
    const Vec3 on_pillow = head_of(foot, node).centre().raised(-0.5);
    Metadata& bed = map.meta(foot);
    const std::string occupant = bed.text("player");
    if (occupant == player.name()) {
        // Adding 3 modulo 4 is a quarter turn back from the bed's facing, without going negative:
        // 0 gives 3 and 2 gives 1.
        const Pos to_the_left = facing_direction((node.param2 + 3) % 4);
        player.set_position(on_pillow + to_the_left.centre());
        bed.set_text("player", "");
    } else if (occupant.empty()) {
        player.set_position(on_pillow);
        bed.set_text("player", player.name());
    }
}

void check_occupant(Engine& engine, const Firing& foot) {
    Metadata& bed = engine.map.meta(foot.pos);
    const Player occupant = engine.players.find(bed.text("player"));
    // Without this, a player who left the game or walked off without a second click would keep the
    // bed closed to others.
    if (!occupant || cell_of(occupant.position()) != head_of(foot.pos, foot.node)) bed.set_text("player", "");
}

// What both halves have in common; the callers add their own selection, drop and hooks.
ItemDef bed_half(std::vector<Tile> tiles, std::vector<Box> boxes) {
    return {.groups = {{"snappy", 1}, {"choppy", 2}, {"oddly_breakable_by_hand", 2}, {"flammable", 3}},
            .form = Form::boxes,
            .tiles = std::move(tiles),
            .boxes = std::move(boxes),
            .orientation = Orientation::facing,
            .light_passes = true,
            .sounds = default_::node_sound_wood_defaults()};
}

std::string image_of(const Bed& bed, std::string_view face) {
    return concat("beds_bed_", face, "_", bed.colour, ".png");
}

ItemDef foot_node(Engine& engine, const Bed& bed) {
    // The hooks below capture this reference and so reach the engine's own map, which has to
    // outlive them.
    Map& map = engine.map;
    const std::string head_name = concat(head_prefix, bed.colour);
    ItemDef foot = bed_half({image_of(bed, "top_bottom"), "default_wood.png", image_of(bed, "side")},
                            {mattress, leg(-1, -1), leg(1, -1)});
    foot.description = bed.description;
    foot.image = concat("beds_bed_", bed.colour, ".png");
    foot.stack_max = 1;
    foot.selection = std::vector{whole_bed};
    foot.can_place = [&engine](const Placement& asked) {
        const Pos head = head_of(asked.pos, asked.node);
        // `after_place` overwrites the head's cell without asking, so protection and whether the
        // cell can be replaced must be settled here.
        return !engine.protection.refuses(head, asked.placer.name()) && engine.map.kind(head).replaceable;
    };
    foot.after_place = [&map, head_name](Placement& placed) {
        // The head gets the foot's param2, by which `on_destruct` later recognises it.
        map.set(head_of(placed.pos, placed.node), head_name, placed.node.param2);
    };
    foot.on_destruct = [&map, head_name](Pos pos) {
        const Node node = map.node(pos);
        const Pos head = head_of(pos, node);
        // Removes the head only if it has this bed's colour and facing, so that another bed's head
        // or anything else now in that cell stays.
        if (map.name(head) == head_name && map.node(head).param2 == node.param2) map.remove(head);
    };
    foot.on_right_click = [&map](Pos pos, const Player& player) { lie_down_or_get_up(map, pos, player); };
    return foot;
}

ItemDef head_node(const Bed& bed) {
    ItemDef head = bed_half({image_of(bed, "top_top"), "default_wood.png", image_of(bed, "side_top_r"),
                             image_of(bed, "side_top_l"), "beds_bed_top_front.png", image_of(bed, "side")},
                            {mattress, pillow, leg(-1, 1), leg(1, 1)});
    // The head has no selection and cannot be pointed at, which leaves clicks and digging to the
    // foot and its `whole_bed` box.
    head.selection = std::vector<Box>{};
    head.pointable = false;
    // The foot yields the whole bed. A head placed on its own could never be dug again.
    head.drop = Drop::nothing();
    return head;
}

void add_recipes(Recipes& recipes, const std::string& output, const std::string& wool) {
    const std::string_view white = "wool:white", stick = "default:stick";
    // White wool may lie at either end of the row. For the white bed both recipes are the same.
    recipes.add_shaped(output, {{wool, wool, white}, {stick, "", stick}});
    recipes.add_shaped(output, {{white, wool, wool}, {stick, "", stick}});
}

}  // namespace

void register_beds(Engine& engine) {
    Items& items = engine.items;
    ItemNames feet;
    for (const Bed& bed : all_beds) {
        const std::string foot = concat(foot_prefix, bed.colour), alias = concat("beds:bed_", bed.colour);
        items.register_node(foot, foot_node(engine, bed));
        items.register_node(concat(head_prefix, bed.colour), head_node(bed));
        // The recipes yield this shorter name, which stands for the foot, since placing the foot
        // brings the head with it.
        items.register_alias(alias, foot);
        add_recipes(engine.recipes, alias, concat("wool:", bed.colour));
        feet.push_back(foot);
    }
    // Names without a colour lead to the blue bed.
    items.register_alias("beds:bed_bottom", "beds:bed_bottom_blue");
    items.register_alias("beds:bed", "beds:bed_bottom_blue");
    items.register_alias("beds:bed_top", "beds:bed_top_blue");

    // Only the feet are listed, because the occupant is recorded there and not on the heads.
    engine.rules.add_periodic_action({
        .nodes = feet,
        .run = [&engine](const Firing& foot) { check_occupant(engine, foot); },
    });
}

bool lies_in_bed(const Map& map, const Player& player) {
    const Pos head = cell_of(player.position());
    // A head cell does not record its occupant, so each of the four cells a foot could stand in is
    // tried.
    for (int facing = 0; facing < 4; ++facing) {
        const Pos foot = head - facing_direction(facing);
        const Node node = map.node(foot);
        // A foot next to this cell may belong to another bed; it counts only if its own head is
        // here.
        if (!node.name().starts_with(foot_prefix) || head_of(foot, node) != head) continue;
        const Metadata* bed = map.find_meta(foot);
        if (bed != nullptr && bed->text("player") == player.name()) return true;
    }
    return false;
}

}  // namespace ostwyn::beds
