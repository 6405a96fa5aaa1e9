/*
 * Checks what players ask for before it reaches the actions, screens, transfers and chat. Acting
 * takes a living player, and most acts also take a target within reach of the wielded item,
 * measured from the eyes. Screens get more leeway, and one whose node has fallen too far behind is
 * dismissed when its player next uses it. Requests that fail the checks are dropped, except that
 * an unfit chat line is answered.
 */
#include "engine/actions/input.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/facing.h"

namespace ostwyn {
namespace {

constexpr double reach_tolerance = 0.001;
/// A player may slide or drift so far out of reach while a node's screen is open.
constexpr double screen_slack = 4;

bool can_act(const Player& player) {
    return player && !player.is_dead();
}

bool is_sound_text(std::string_view text, std::size_t max_length) {
    return text.size() <= max_length && is_valid_utf8(text);
}

bool are_sound_fields(const ui::Fields& fields) {
    return fields.size() <= max_fields && std::ranges::all_of(fields, [](const auto& field) {
               return is_sound_text(field.first, max_field_name_length) &&
                      is_sound_text(field.second, max_field_length);
           });
}

/// From inside a node no face is pointed at, so the two cells may be the same.
bool is_face(const PointedNode& at) {
    // Both cells must lie in the world before they are subtracted, which keeps the difference
    // within bounds.
    if (!whole_world.contains(at.under) || !whole_world.contains(at.above)) return false;
    const Pos way = at.above - at.under;
    // The same cell gives 0 and a neighbour across a face gives 1; a diagonal such as (1, 1, 0)
    // gives 2 and is refused.
    return std::abs(way.x) + std::abs(way.y) + std::abs(way.z) <= 1;
}

}  // namespace

void Input::left(const Player& player, const Pointed& pointed, std::optional<double> seconds_since_last) {
    if (!may_act_on(player, pointed)) return;
    const ItemDef& item = items_.kind(player.wielded().name);

    // An item with a use of its own never punches, whatever it points at.
    if (item.on_use) {
        log_.guard("on_use", item.name, [&] { item.on_use(player, pointed); });
    } else if (pointed.node) {
        actions_.punch(player, pointed.node->under);
    } else if (pointed.object) {
        // Without a time since the last hit, the punch counts as one after a full interval.
        const ToolCapabilities& tool = items_.capabilities(item.name);
        pointed.object.punch({.puncher = player,
                              .damage = tool.damage,
                              .direction = (pointed.object.position() - player.position()).normalized(),
                              .seconds_since_last = seconds_since_last.value_or(tool.full_punch_interval),
                              .full_punch_interval = tool.full_punch_interval});
    }
}

void Input::right(const Player& player, const Pointed& pointed) {
    if (!may_act_on(player, pointed)) return;
    if (!pointed.node) {
        if (Entity* entity = pointed.object.entity())
            log_.guard("on_right_click", pointed.object.kind(), [&] { entity->on_right_click(player); });
        return;
    }
    // Sneaking skips the node's own action, so that a player can place something against a node
    // that would otherwise open a screen. Without sneaking, placing follows only when the node had
    // nothing to do.
    if (!player.keys().sneak && actions_.right_click(player, pointed.node->under)) return;

    const ItemDef& item = items_.kind(player.wielded().name);
    if (item.on_place)
        log_.guard("on_place", item.name, [&] { item.on_place(player, *pointed.node); });
    else
        actions_.place(player, *pointed.node, item.name);
}

bool Input::dig(const Player& player, Pos pos) {
    if (!can_act(player) || !reaches(player, pos)) return false;
    // A copy of the name, since the handlers of the dig may change what is in the hand.
    const std::string tool = player.wielded().name;
    // The cost depends on the node's kind, so it has to be worked out before the dig removes the
    // node.
    const auto cost = items_.dig_cost(tool, map_.kind(pos));
    if (!cost || !actions_.dig(pos, player)) return false;
    // Wear goes only to a tool of the kind that did the digging, not to something that a handler
    // or a drop has put in its place.
    if (player.wielded().name == tool) player.wear_wielded(cost->wear);
    return true;
}

void Input::drop(const Player& player, std::optional<int> count) {
    // No count means the whole stack and passes as 1 here; zero and negative counts are refused.
    if (!can_act(player) || count.value_or(1) < 1) return;
    const Object thrown =
        dropped_items_.spawn(player.eyes(), player.take_wielded(count.value_or(player.wielded().count)));
    // Always somewhat forward, so that it does not land at the thrower's feet and come straight back.
    thrown.set_velocity((player.look() * 2 + yaw_direction(player.yaw()) * 3).raised(2));
}

void Input::submit(const Player& player, const ui::Fields& fields, bool exit) {
    if (!can_act(player) || !are_sound_fields(fields)) return;
    // Fields from a screen left behind are thrown away, and the screen goes with them.
    if (has_left_screen_behind(player))
        screens_.dismiss(player);
    else
        screens_.submit(player, fields, exit);
}

void Input::close(const Player& player) {
    if (can_act(player)) screens_.close(player);
}

void Input::transfer(const Player& player, const SlotRef& from, const SlotRef& to, std::optional<int> count) {
    if (!can_act(player)) return;
    // The far screen is gone before the move is handed on, so the move cannot count on it being
    // open.
    if (has_left_screen_behind(player)) screens_.dismiss(player);
    transfers_.move(player, from, to, count);
}

void Input::chat(const Player& player, std::string_view line) {
    // Only presence is asked, not life: the dead may still talk.
    if (!player) return;
    if (is_sound_text(line, max_chat_length))
        chat_.receive(player, line);
    else
        chat_.tell(player, "That message is too long, or is no proper text.");
}

bool Input::reaches(const Player& player, const Box& box) const {
    return box.distance_to(player.eyes()) <= items_.range(player.wielded().name) + reach_tolerance;
}

bool Input::reaches(const Player& player, Pos pos) const {
    // Asked first, because the boxes below depend on the node that is there.
    if (!map_.is_loaded(pos)) return false;
    const Node node = map_.node(pos);
    std::vector<Box> boxes = selection_boxes(node.kind(), node.param2);
    // With the full cell added, a node that has small boxes or none is within reach as soon as its
    // cell is.
    boxes.push_back(full_cell);
    return std::ranges::any_of(boxes,
                               [&](const Box& box) { return reaches(player, box.shifted(pos.centre())); });
}

bool Input::has_left_screen_behind(const Player& player) const {
    const OpenScreen* open = screens_.open_screen(player);
    if (open == nullptr) return false;
    // Measures distance alone and does not ask whether the node is loaded, unlike the test for a
    // cell.
    const auto is_far = [&](Pos pos) {
        return !reaches(player, Box::cube(0.5 + screen_slack).shifted(pos.centre()));
    };
    const auto shows_far_node = [&](const ui::Slots& grid) {
        return grid.inventory.kind == ui::InventoryRef::Kind::node && is_far(grid.inventory.pos);
    };
    // One far node is enough: the one that the screen belongs to, or one whose inventory any of
    // its grids shows.
    return (open->node && is_far(*open->node)) ||
           std::ranges::any_of(open->screen.all<ui::Slots>(), shows_far_node);
}

bool Input::may_act_on(const Player& player, const Pointed& pointed) const {
    if (!can_act(player)) return false;
    if (pointed.node) return is_face(*pointed.node) && reaches(player, pointed.node->under);
    const Object& target = pointed.object;
    // Pointing at nothing is allowed, so that an item can be used in the air. A player cannot be
    // their own target.
    return !target || (target != player && reaches(player, target.body().box.shifted(target.position())));
}

}  // namespace ostwyn
