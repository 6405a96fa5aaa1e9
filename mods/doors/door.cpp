// How a door is placed, swung and dug.

#include "mods/doors/doors.h"

namespace ostwyn::doors {
namespace {

/// One of a door's four nodes. Swinging exchanges the variant as well as turning the node, so that the hinge
/// stays where it was.
struct Half {
    bool top, mirrored;

    Half other() const { return {!top, mirrored}; }
    Half swung() const { return {top, !mirrored}; }
    // The halves are found from each other by position alone, so a bottom half must have its top
    // directly above it.
    Pos other_cell(Pos own) const { return top ? own.below() : own.above(); }
};

constexpr Half halves[] = {{false, false}, {true, false}, {false, true}, {true, true}};

/// The rules of one kind of door.
class Door {
public:
    Door(Engine& engine, std::string name, bool owner_only)
        : engine_(engine), map_(engine.map), name_(std::move(name)), owner_only_(owner_only) {}

    // The top half of the mirrored variant of "doors:door_wood" is "doors:door_wood_t_2". Placing,
    // swinging and the test for the other half all rely on names built here matching the
    // registered nodes.
    std::string name_of(Half half) const {
        return concat(name_, half.top ? "_t_" : "_b_", half.mirrored ? 2 : 1);
    }

    /// An owner-only door that no player placed is nobody's.
    bool check_player_priv(Pos pos, const Player& player) const {
        // A door for everyone accepts even a null player. For an owner-only door the player is
        // tested before the name is read, so null is refused.
        return !owner_only_ || (player && map_.meta(pos).text("doors_owner") == player.name());
    }

    void place(const Player& placer, const PointedNode& at) const {
        // Unlike other items, a door yields to the pointed node's own action even when the player sneaks.
        if (!placer || engine_.actions.right_click(placer, at.under)) return;
        // Both cells are checked for room and protection before either is written, so a refusal
        // leaves no half door behind and takes no item.
        const Pos bottom = at.above, top = bottom.above();
        if (!map_.kind(bottom).replaceable || !map_.kind(top).replaceable) return;
        if (engine_.protection.refuses(bottom, placer.name()) ||
            engine_.protection.refuses(top, placer.name()))
            return;

        const int facing = facing_of(placer.look());
        // Three quarter turns on from the placer's facing is one to the left. If the bottom half
        // of a door of the same kind stands there, in either variant, the new door is mirrored to
        // make a pair with it.
        const Pos to_the_left = bottom + facing_direction(facing + 3);
        const bool second_wing = map_.name(to_the_left).find(name_ + "_b_") != std::string::npos;
        set_half(bottom, {.top = false, .mirrored = second_wing}, facing, placer);
        set_half(top, {.top = true, .mirrored = second_wing}, facing, placer);
        if (!engine_.config.is_yes("creative_mode")) placer.take_wielded();
    }

    void toggle(Pos pos, Half clicked, const Player& player) const {
        // A half whose partner is missing, or is of the other variant, does not swing.
        if (!check_player_priv(pos, player) || !has_other_half(pos, clicked)) return;
        const Pos other = clicked.other_cell(pos);
        // The facing is read from the other half and given to both, which keeps them aligned. A
        // plain door turns by 1 and a mirrored one by 3, so facing 0 becomes 1, and the next click
        // gives (1 + 3) % 4 = 0 along with the first variant.
        const int former = map_.node(other).param2;
        // A door that has been tipped over stands up again.
        const int facing = former < 4 ? (former + (clicked.mirrored ? 3 : 1)) % 4 : 0;
        // The owner text written by set_half has to survive this exchange, since check_player_priv
        // reads it again at the next click.
        map_.swap(other, map_.make_node(name_of(clicked.other().swung()), facing));
        map_.swap(pos, map_.make_node(name_of(clicked.swung()), facing));
    }

    void remove_other_half(Pos pos, Half dug) const {
        // The test keeps an unrelated node above or below from being removed along with a lone
        // half.
        if (has_other_half(pos, dug)) map_.remove(dug.other_cell(pos));
    }

private:
    bool has_other_half(Pos pos, Half half) const {
        return map_.name(half.other_cell(pos)) == name_of(half.other());
    }

    void set_half(Pos pos, Half half, int facing, const Player& placer) const {
        map_.set(pos, name_of(half), facing);
        // The owner is written to both halves, because a click or a dig checks only the cell that
        // it hits.
        if (!owner_only_) return;
        map_.meta(pos).set_text("doors_owner", placer.name());
        map_.meta(pos).set_hover_text("Owned by " + placer.name());
    }

    Engine& engine_;
    Map& map_;
    std::string name_;
    bool owner_only_;
};

ItemDef look_of(Half half, const DoorDef& door_def) {
    const auto& [front, side] = half.top ? door_def.tiles_top : door_def.tiles_bottom;
    // The last two faces carry the front picture and its mirror image, and the mirrored variant
    // exchanges them.
    const std::string back = image::mirror(front);
    return {.groups = door_def.groups,
            .form = Form::boxes,
            .tiles = {side, side, side, side, half.mirrored ? back : front, half.mirrored ? front : back},
            .boxes = half.top ? door_def.node_box_top : door_def.node_box_bottom,
            .selection = half.top ? door_def.selection_box_top : door_def.selection_box_bottom,
            .orientation = Orientation::facing,
            .light_passes = true};
}

}  // namespace

void Doors::register_door(const std::string& name, DoorDef door_def) {
    // Has to come before the loop, where look_of copies the groups into each node. The item gets
    // no groups.
    door_def.groups["not_in_creative_inventory"] = 1;
    // The handlers below each keep their own copy of this object. The copies still refer to the
    // engine and its map, which must outlive them.
    const Door door(engine_, name, door_def.only_placer_can_open);
    const auto owner_check = [door](Pos pos, const Player& player) {
        return door.check_player_priv(pos, player);
    };

    ItemDef item{.description = door_def.description, .image = door_def.image};
    item.on_place = [door](const Player& placer, const PointedNode& at) { door.place(placer, at); };
    engine_.items.register_craft_item(name, std::move(item));

    for (const Half half : halves) {
        ItemDef node = look_of(half, door_def);
        node.drop = name;
        node.on_right_click = [door, half](Pos pos, const Player& player) { door.toggle(pos, half, player); };
        node.can_dig = owner_check;
        node.after_dig = [door, half](Pos pos, const Node&, const Player&) {
            door.remove_other_half(pos, half);
        };
        engine_.items.register_node(door.name_of(half), std::move(node));
        // Keyed by node name, so lets_open can find the check from whatever stands in a cell, be
        // it the top or the bottom half.
        owner_checks_[door.name_of(half)] = owner_check;
    }
}

bool Doors::lets_open(Pos pos, const Player& player) const {
    const auto check = owner_checks_.find(engine_.map.name(pos));
    return check == owner_checks_.end() || check->second(pos, player);
}

}  // namespace ostwyn::doors
