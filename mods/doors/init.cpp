/*
 * Registers a wooden and a steel door with their recipes, and further names for the wooden one.
 * Each register_door call creates the item and its four nodes, and the recipes and aliases refer
 * to the names made there. The wooden door opens for everyone, the steel one only for the player
 * who placed it.
 */
#include "mods/doors/doors.h"

namespace ostwyn::doors {

Doors::Doors(Engine& engine) : engine_(engine) {
    register_door("doors:door_wood", {.description = "Wooden Door",
                                      .image = "door_wood.png",
                                      .groups = {{"snappy", 1},
                                                 {"choppy", 2},
                                                 {"oddly_breakable_by_hand", 2},
                                                 {"flammable", 2},
                                                 {"door", 1}},
                                      .tiles_bottom = {"door_wood_b.png", "door_brown.png"},
                                      .tiles_top = {"door_wood_a.png", "door_brown.png"}});
    register_door(
        "doors:door_steel",
        {.description = "Steel Door",
         .image = "door_steel.png",
         .groups = {{"snappy", 1}, {"bendy", 2}, {"cracky", 1}, {"melty", 2}, {"level", 2}, {"door", 1}},
         .tiles_bottom = {"door_steel_b.png", "door_grey.png"},
         .tiles_top = {"door_steel_a.png", "door_grey.png"},
         .only_placer_can_open = true});

    // Both recipes are three rows of two, so a door takes six pieces. Wood is a group entry, while
    // steel names a single item.
    constexpr std::string_view wood = "group:wood", steel = "default:steel_ingot";
    engine.recipes.add_shaped("doors:door_wood", {{wood, wood}, {wood, wood}, {wood, wood}});
    engine.recipes.add_shaped("doors:door_steel", {{steel, steel}, {steel, steel}, {steel, steel}});

    // The names ending in "_c" and "_o" lead to the same unmirrored half, so an alias does not
    // tell the two apart.
    engine.items.register_alias("doors:door_wood_a_c", "doors:door_wood_t_1");
    engine.items.register_alias("doors:door_wood_a_o", "doors:door_wood_t_1");
    engine.items.register_alias("doors:door_wood_b_c", "doors:door_wood_b_1");
    engine.items.register_alias("doors:door_wood_b_o", "doors:door_wood_b_1");
}

}  // namespace ostwyn::doors
