/*
 * Walks a table of colours, registering a wool node for each and, where the row names a dye, a
 * shapeless recipe that makes the block from white wool and that dye.
 */
#include "mods/support/wool/wool.h"

#include "mods/default/sounds.h"

namespace ostwyn::wool {
namespace {

struct Shade {
    std::string name, title, dye;
};

}  // namespace

Wool::Wool(Engine& engine) {
    // clang-format off
    const Shade shades[] = {
        {"white",  "White"},
        {"red",    "Red",    "flowers:rose"},
        {"orange", "Orange", "flowers:tulip"},
        {"yellow", "Yellow", "flowers:dandelion_yellow"},
        {"green",  "Green",  "default:cactus"},
        {"blue",   "Blue",   "flowers:geranium"},
        {"violet", "Violet", "flowers:viola"},
        {"black",  "Black",  "default:coal_lump"},
        {"grey",   "Grey",   "default:gravel"},
    };
    // clang-format on

    for (const auto& [name, title, dye] : shades) {
        engine.items.register_node(
            "wool:" + name,
            {.description = title + " Wool",
             .groups = {{"wool", 1}, {"snappy", 2}, {"oddly_breakable_by_hand", 3}, {"flammable", 3}},
             .tiles = {concat("wool_", name, ".png")},
             .sounds = default_::node_sound_leaves_defaults()});
        // White leaves its dye out, so it gets no recipe here and is never made from itself. Red
        // gives wool:red from wool:white and flowers:rose.
        if (!dye.empty()) engine.recipes.add_shapeless("wool:" + name, {"wool:white", dye});
    }
}

}  // namespace ostwyn::wool
