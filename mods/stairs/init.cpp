/*
 * Registers a stair and a slab for each of seven default materials, and starts the action that
 * replaces old upside-down nodes. The pieces are registered first, which also fills the table that
 * replace_legacy_node looks names up in. The action captures this object, so the object must live
 * as long as the action can run.
 */
#include "mods/stairs/stairs.h"

#include "mods/default/sounds.h"

namespace ostwyn::stairs {
namespace {

// The subname serves twice: "wood" names the block "default:wood" that the pieces are crafted
// from, and the pieces "stairs:stair_wood" and "stairs:slab_wood".
struct Material {
    std::string subname, title, picture;
    Groups groups;
    NodeSounds sounds;
};

}  // namespace

Stairs::Stairs(Engine& engine) : engine_(engine) {
    const Groups wooden{{"snappy", 2}, {"choppy", 2}, {"oddly_breakable_by_hand", 2}, {"flammable", 3}};
    const NodeSounds wood = default_::node_sound_wood_defaults(),
                     stone = default_::node_sound_stone_defaults();
    // clang-format off
    const Material materials[] = {
        {"wood",       "Wooden",      "default_wood.png",        wooden,                          wood},
        {"stone",      "Stone",       "default_stone.png",       {{"cracky", 3}},                 stone},
        {"cobble",     "Cobble",      "default_cobble.png",      {{"cracky", 3}},                 stone},
        {"brick",      "Brick",       "default_brick.png",       {{"cracky", 3}},                 stone},
        {"sandstone",  "Sandstone",   "default_sandstone.png",   {{"crumbly", 2}, {"cracky", 2}}, stone},
        {"junglewood", "Junglewood",  "default_junglewood.png",  wooden,                          wood},
        {"stonebrick", "Stone Brick", "default_stone_brick.png", {{"cracky", 3}},                 stone},
    };
    // clang-format on
    for (const auto& [subname, title, picture, groups, sounds] : materials)
        register_stair_and_slab(subname, "default:" + subname, groups, {picture}, title + " Stair",
                                title + " Slab", sounds);

    engine.rules.add_periodic_action({
        .nodes = {"group:slabs_replace"},
        .run = [this](const Firing& at) { replace_legacy_node(at.pos, at.node); },
    });
}

}  // namespace ostwyn::stairs
