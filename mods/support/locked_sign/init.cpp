/*
 * Registers the locked sign as a craft item, not as a node, and lets it be made from a sign and a
 * steel ingot.
 */
#include "mods/support/locked_sign/locked_sign.h"

namespace ostwyn::locked_sign {

LockedSign::LockedSign(Engine& engine) {
    engine.items.register_craft_item("locked_sign:sign_wall_locked",
                                     {.description = "Locked Sign", .image = "locked_sign_wall.png"});
    engine.recipes.add_shapeless("locked_sign:sign_wall_locked",
                                 {"default:sign_wall", "default:steel_ingot"});
}

}  // namespace ostwyn::locked_sign
