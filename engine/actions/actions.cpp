/*
 * Carries out what players and packages do to nodes: digging, placing, clicking, punching and
 * eating. Digging and placing go through all their refusals before they touch the map, then run
 * the handlers on the changed map, and let the falling nodes react last. The two ways to dig share
 * one path and differ in a flag that turns on the protection query, the sound and the digging
 * event. Handlers run guarded, so one that fails is logged and the rest of the work goes on.
 */
#include "engine/actions/actions.h"

#include "engine/core/facing.h"

namespace ostwyn {
namespace {

/// The axis direction of a facing whose top points this way.
int axis_direction(Pos up) {
    if (up.z != 0) return up.z > 0 ? 1 : 2;
    if (up.x != 0) return up.x > 0 ? 3 : 4;
    return up.y < 0 ? 5 : 0;
}

/// `outwards` leads from what the node is placed against to its cell.
int chosen_param2(const ItemDef& kind, const Player& placer, Pos outwards) {
    switch (kind.orientation) {
        case Orientation::facing: return facing_of(placer.look());
        case Orientation::rotated:
            // Six axis directions with four turns each. Against a side whose outward way is +x
            // this gives 3 * 4 = 12 and no turn; under a ceiling, outwards being -y, a look of
            // facing 2 gives 5 * 4 + 2 = 22.
            return axis_direction(outwards) * 4 + (outwards.y != 0 ? facing_of(placer.look()) : 0);
        // A mounting names the way towards the support, hence the reversal.
        case Orientation::wall_mounted: return mounting_of(outwards * -1);
        case Orientation::none: break;
    }
    return 0;
}

}  // namespace

Actions::Actions(Items& items, Map& map, Effects& effects, DroppedItems& dropped_items,
                 FallingNodes& falling_nodes, Protection& protection, Screens& screens, Random& random,
                 Log& log)
    : items_(items),
      map_(map),
      effects_(effects),
      dropped_items_(dropped_items),
      falling_nodes_(falling_nodes),
      protection_(protection),
      screens_(screens),
      random_(random),
      log_(log) {
    // A default that others may replace, since the member is public. It holds a pointer to this
    // object, which must outlive every use of it.
    node_drop_handler = [this](Pos pos, const std::vector<Yield>& drops, const Player& digger) {
        for (const Yield& drop : drops) {
            if (digger)
                dropped_items_.give_or_drop(digger, drop.stack);
            else
                dropped_items_.spawn(pos.centre(), drop.stack);
        }
    };
}

bool Actions::can_dig(Pos pos, const Player& digger) {
    const ItemDef& kind = map_.kind(pos);
    // True at the start only where the kind has no handler. A handler that fails leaves it false,
    // so the node stays.
    bool allowed = !kind.can_dig;
    if (kind.can_dig) log_.guard("can_dig", kind.name, [&] { allowed = kind.can_dig(pos, digger); });
    return allowed;
}

bool Actions::dig(Pos pos, const Player& digger) {
    // A dig without a digger is not by hand: there is no name to ask the protection about and
    // nobody to report to the digging handlers.
    return dig_node(pos, digger, static_cast<bool>(digger));
}

bool Actions::dig_for(Pos pos, const Player& player) {
    return dig_node(pos, player, false);
}

bool Actions::dig_node(Pos pos, const Player& digger, bool by_hand) {
    // A copy, because the handlers below are told of the node after it has left the map.
    const Node node = map_.node(pos);
    const ItemDef& kind = node.kind();
    if (!kind.diggable || !can_dig(pos, digger)) return false;
    if (by_hand && protection_.refuses(pos, digger.name())) return false;

    std::vector<Yield> drops;
    for (ItemStack& stack : items_.drops(kind, random_)) drops.push_back({std::move(stack)});
    map_.remove(pos);
    log_.guard("the drop handler", kind.name, [&] { node_drop_handler(pos, drops, digger); });

    if (kind.after_dig) log_.guard("after_dig", kind.name, [&] { kind.after_dig(pos, node, digger); });
    if (by_hand) {
        play(pos, kind.sounds.dug);
        on_dig.fire(log_, pos, node, digger);
    }
    // Last, so that it sees what the handlers have left in the cell, not only the gap that the dig
    // made.
    falling_nodes_.update(pos);
    return true;
}

bool Actions::place(const Player& placer, const PointedNode& at, std::string_view name,
                    std::optional<int> param2) {
    const ItemDef& kind = items_.kind(name);
    // Pointing at a replaceable node fills its own cell; pointing at a solid one fills the cell in
    // front, which must be replaceable too, as the next line tests.
    const Pos pos = map_.kind(at.under).replaceable ? at.under : at.above;
    if (!kind.is_node() || !map_.kind(pos).replaceable || protection_.refuses(pos, placer.name()))
        return false;

    // A node that takes the place of the pointed one stands on the floor, whichever face was pointed at.
    const Pos outwards = pos == at.under ? Pos{0, 1, 0} : at.above - at.under;
    // One record serves the permission, the handlers and the steps after them. The replaced node
    // has to be read here, before the map is set.
    Placement placement{
        .pos = pos,
        .node = map_.make_node(kind.name, param2.value_or(chosen_param2(kind, placer, outwards))),
        .replaced = map_.node(pos),
        .placer = placer};
    bool allowed = !kind.can_place;
    if (kind.can_place) log_.guard("can_place", kind.name, [&] { allowed = kind.can_place(placement); });
    // The hold is tested with the finished node, since its param2 may say which side it is
    // fastened to.
    if (!allowed || (kind.group("attached_node") > 0 && !falling_nodes_.has_hold(pos, placement.node)))
        return false;

    map_.set(pos, placement.node);
    if (kind.after_place) log_.guard("after_place", kind.name, [&] { kind.after_place(placement); });
    on_place.fire(log_, placement);
    // Decided after the handlers, for they may have marked the item as kept. It takes from the
    // hand whatever lies there, even when `name` is another kind.
    if (placement.item != Placement::Item::kept) placer.take_wielded();
    play(pos, kind.sounds.place);
    falling_nodes_.update(pos);
    return true;
}

bool Actions::right_click(const Player& player, Pos pos) {
    const ItemDef& kind = map_.kind(pos);
    // With an action of its own the click counts as handled even if that action fails, so the
    // caller does not go on to place something.
    if (!kind.on_right_click) return screens_.show_node_screen(player, pos);
    log_.guard("on_right_click", kind.name, [&] { kind.on_right_click(pos, player); });
    return true;
}

void Actions::punch(const Player& player, Pos pos) {
    const ItemDef& kind = map_.kind(pos);
    if (kind.on_punch) log_.guard("on_punch", kind.name, [&] { kind.on_punch(pos, player); });
    on_punch.fire(log_, pos, player);
}

ItemAction Actions::eat(int health, std::string replacement) {
    // The action is kept and run long after this call, so it owns its copy of the replacement.
    return [this, health, replacement = std::move(replacement)](const Player& player, const Pointed&) {
        // The food leaves the hand first, so whatever the change of health sets off finds it
        // already eaten.
        consume_wielded(player, replacement);
        player.set_hp(player.hp() + health);
    };
}

void Actions::consume_wielded(const Player& player, std::string_view replacement) {
    player.take_wielded();
    if (replacement.empty()) return;
    // From a stack of one the hand is now empty and takes the replacement; from a stack of five,
    // four remain there and the replacement has to go elsewhere.
    if (player.wielded().empty())
        player.set_wielded(ItemStack::parse(replacement));
    else
        dropped_items_.give_or_drop(player, ItemStack::parse(replacement));
}

void Actions::play(Pos pos, const std::optional<Sound>& sound) {
    if (sound) effects_.play_at(pos.centre(), *sound);
}

}  // namespace ostwyn
