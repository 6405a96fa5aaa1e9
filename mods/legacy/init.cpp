/*
 * Registers aliases that lead from bare item names to their counterparts under "default:", then
 * three items and two cooking recipes. The constructor does all of it in one pass, walking two
 * tables: one for names that only gain the prefix, one for names whose spelling changes too. The
 * recipes come last and use both the new items and one of the aliases.
 */
#include "mods/legacy/legacy.h"

namespace ostwyn::legacy {
namespace {

/// These stand for the base item of the same name.
constexpr const char* bare_names[] = {
    "stone",
    "stone_with_coal",
    "stone_with_iron",
    "dirt_with_grass",
    "dirt_with_grass_footsteps",
    "dirt",
    "sand",
    "gravel",
    "sandstone",
    "clay",
    "brick",
    "tree",
    "jungletree",
    "junglegrass",
    "leaves",
    "cactus",
    "papyrus",
    "bookshelf",
    "glass",
    "rail",
    "ladder",
    "wood",
    "mese",
    "cloud",
    "water_flowing",
    "water_source",
    "lava_flowing",
    "lava_source",
    "torch",
    "sign_wall",
    "furnace",
    "chest",
    "cobble",
    "mossycobble",
    "steelblock",
    "nyancat",
    "nyancat_rainbow",
    "sapling",
    "apple",
    "paper",
    "book",
    "steel_ingot",
    "clay_brick",
    "scorched_stuff",
};

// Old name first, new name second: "WPick" becomes an alias of "default:pick_wood". The second
// half stands without "default:", because the constructor puts that in front and would otherwise
// double it.
constexpr std::pair<const char*, const char*> renamed[] = {
    {"wooden_fence", "fence_wood"},  {"locked_chest", "chest_locked"},
    {"WPick", "pick_wood"},          {"STPick", "pick_stone"},
    {"SteelPick", "pick_steel"},     {"MesePick", "pick_mese"},
    {"WShovel", "shovel_wood"},      {"STShovel", "shovel_stone"},
    {"SteelShovel", "shovel_steel"}, {"WAxe", "axe_wood"},
    {"STAxe", "axe_stone"},          {"SteelAxe", "axe_steel"},
    {"WSword", "sword_wood"},        {"STSword", "sword_stone"},
    {"SteelSword", "sword_steel"},   {"Stick", "stick"},
    {"lump_of_coal", "coal_lump"},   {"lump_of_iron", "iron_lump"},
    {"lump_of_clay", "clay_lump"},
};

}  // namespace

Legacy::Legacy(Engine& engine) {
    Items& items = engine.items;
    for (const char* name : bare_names) items.register_alias(name, concat("default:", name));
    for (const auto& [old_name, name] : renamed) items.register_alias(old_name, concat("default:", name));

    // The leading colon belongs to the registration only; the recipes below call the same item
    // "rat".
    items.register_craft_item(":rat", {.description = "Rat", .image = "rat.png"});
    items.register_craft_item(
        ":cooked_rat",
        {.description = "Cooked rat", .image = "cooked_rat.png", .on_use = engine.actions.eat(6)});
    items.register_craft_item(
        ":firefly",
        {.description = "Firefly", .image = "firefly.png", .groups = {{"not_in_creative_inventory", 1}}});

    engine.recipes.add_cooking("cooked_rat", "rat");
    // The product comes first, then what is cooked. "scorched_stuff" is not registered here as an
    // item: it is an alias from the first table, for "default:scorched_stuff".
    engine.recipes.add_cooking("scorched_stuff", "cooked_rat");
}

}  // namespace ostwyn::legacy
