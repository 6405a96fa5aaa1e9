/*
 * Constructing a Brannok sets up the whole mod: its privilege, the two corner markers, the
 * selection and the editing commands. Every command added through register_command carries the
 * "brannok" privilege.
 */
#include <cmath>

#include "mods/brannok/modules.h"
#include "mods/brannok/regions.h"

namespace ostwyn::brannok {

Brannok::Brannok(Engine& engine) : engine_(engine) {
    engine.privileges.register_("brannok", {"Can use Brannok commands"});
    register_marker(corner(1));
    register_marker(corner(2));
    register_selection();
    register_editing(engine, *this);
}

void register_command(Engine& engine, std::string_view name, std::string hint, std::string description,
                      decltype(Command::run) run) {
    engine.chat.register_command(concat("/", name),
                                 {std::move(hint), std::move(description), {"brannok"}, std::move(run)});
}

bool Brannok::node_is_valid(std::string_view name) const {
    return is_node_name(engine_.items, completed_name(engine_.items, name));
}

LookAxis Brannok::player_axis(std::string_view player) const {
    const Vec3 look = engine_.players.find(player).look();
    Axis axis = Axis::x;
    // On a tie the later axis wins: a look of (0.6, -0.6, 0.5) gives y with sign -1. A component
    // of zero counts as negative.
    for (const Axis later : {Axis::y, Axis::z})
        if (std::abs(look[later]) >= std::abs(look[axis])) axis = later;
    return {axis, look[axis] > 0 ? 1 : -1};
}

}  // namespace ostwyn::brannok
