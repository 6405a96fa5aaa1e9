/*
 * Hooks the first join of a player and adds a fixed list of stacks, written as item strings, to
 * the player's main inventory list.
 */
#include "mods/give_initial_stuff/give_initial_stuff.h"

namespace ostwyn::give_initial_stuff {
namespace {

constexpr std::string_view starting_items[] = {
    "default:sword_steel", "default:pick_steel",   "default:torch 99",
    "default:axe_steel",   "default:shovel_steel", "default:cobble 99",
};

}  // namespace

GiveInitialStuff::GiveInitialStuff(Engine& engine) {
    engine.players.on_first_join.add([&engine](const Player& player) {
        // Looked up at each first join, not once when the package is constructed.
        if (!engine.config.is_yes("give_initial_stuff")) return;
        engine.log.action("Giving initial stuff to player ", player.name());
        // What does not fit is not given.
        for (const std::string_view stack : starting_items) (void)player.main().add(ItemStack::parse(stack));
    });
}

}  // namespace ostwyn::give_initial_stuff
