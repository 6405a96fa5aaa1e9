/*
 * Makes three throwable arrows out of one table and runs the matching action when one lands. The
 * landing handler first makes sure that the shooter is still there and alive, then gives the
 * action the last stretch of the flight. Its `from` end lies in the cell the arrow came through
 * and its `to` end in the cell it hit, so teleport and build work on the former and dig on the
 * latter. An action that returns false must have changed nothing, for the arrow then counts as
 * unused.
 */
#include <algorithm>

#include "mods/support/extra_arrows/extra_arrows.h"
#include "mods/throwing/arrow.h"

namespace ostwyn::extra_arrows {
namespace {

using throwing::Arrow;
using throwing::Stretch;

/// The dig arrow digs what one of these can.
constexpr std::string_view steel_tools[] = {"default:pick_steel", "default:shovel_steel", "default:axe_steel",
                                            "default:sword_steel"};

bool teleport(Engine& engine, const Arrow& arrow, const Stretch& last) {
    Pos feet = cell_of(last.from);
    // Under a ceiling, the cell that the arrow came through is the one for the head.
    if (engine.map.kind(feet.above()).walkable) feet = feet.below();
    // After the shift, the cell checked is the lower one. In a gap one node high it is the floor,
    // so the player does not fit and stays put.
    if (engine.map.kind(feet).walkable) return false;
    // A player's position is at the feet, so it goes to the bottom of the cell, half a node under
    // the centre.
    arrow.player.set_position(feet.centre().raised(-0.5));
    return true;
}

bool dig(Engine& engine, const Arrow& arrow, const Stretch& last) {
    const Pos pos = cell_of(last.to);
    const ItemDef& kind = engine.map.kind(pos);
    const auto digs_it = [&](std::string_view tool) { return engine.items.dig_cost(tool, kind).has_value(); };
    return kind.pointable && std::ranges::any_of(steel_tools, digs_it) &&
           engine.actions.dig(pos, arrow.player);
}

/// Not a bed, a locked chest or a torch, which need somebody there to place them.
bool is_plain_block(const ItemDef& kind) {
    return kind.is_node() && !kind.on_place && !kind.can_place && !kind.after_place &&
           kind.orientation != Orientation::wall_mounted;
}

bool build(Engine& engine, const Arrow& arrow, const Stretch& last) {
    const Pos pos = cell_of(last.from);
    InventoryList& carried = arrow.player.main();
    // All tests come before the first change, so a refused build costs the player nothing.
    if (!is_plain_block(engine.items.kind(arrow.node)) || !carried.contains(arrow.node)) return false;
    if (!engine.map.kind(pos).replaceable || engine.protection.refuses(pos, arrow.player.name()))
        return false;

    // In creative mode the block is not used up, though the player must still carry one.
    if (!engine.config.is_yes("creative_mode")) carried.remove(arrow.node);
    engine.map.set(pos, arrow.node);
    engine.falling_nodes.update(pos);
    return true;
}

struct Kind {
    const char *name, *description, *point;
    /// False when it could do nothing.
    bool (*act)(Engine&, const Arrow&, const Stretch&);
};

// clang-format off
constexpr Kind kinds[] = {
    {"arrow_teleport", "Teleport Arrow", "default:mese_crystal",   teleport},
    {"arrow_dig",      "Dig Arrow",      "default:obsidian_shard", dig},
    {"arrow_build",    "Build Arrow",    "default:clay_brick",     build},
};
// clang-format on

}  // namespace

ExtraArrows::ExtraArrows(Engine& engine) {
    for (const Kind& kind : kinds) {
        throwing::ArrowDef definition{.name = kind.name, .description = kind.description};
        // Keeping a reference to the row is sound because `kinds` lasts as long as the program.
        definition.on_landing = [&engine, &kind](const Arrow& arrow, const Stretch& last) {
            return arrow.player && !arrow.player.is_dead() && kind.act(engine, arrow, last);
        };
        throwing::register_arrow(engine, definition);
        throwing::add_arrow_recipe(engine.recipes, concat("throwing:", kind.name, " 4"), kind.point);
    }
}

}  // namespace ostwyn::extra_arrows
