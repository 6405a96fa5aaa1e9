/*
 * Registers the recipes of the base package: shaped and shapeless crafting, tool repair, cooking
 * and fuel. Recipes that share a shape are rows of constexpr tables, which the add functions and
 * register_crafting loop over, while single shapes are written out in add_furnishings. A new row
 * is therefore enough for a new recipe of a known shape. Nothing is kept here: the results go into
 * the Recipes object that register_crafting is given.
 */
#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

// One table row. The input is an item name or a group, and the output may carry a count after a
// space, as in default:wood 4. Two tables are stricter: tool_heads holds just the grade that
// completes a tool's name, and storage_blocks needs both names bare, because the block also serves
// as an input and the item gets a count added.
struct Conversion {
    std::string_view output, input;
};

struct Fuel {
    std::string_view item;
    int seconds;
};

// A group name accepts items of that group: default:stick, for example, is registered with the
// group stick in craftitems.cpp. steel names a single item.
constexpr std::string_view wood = "group:wood", stick = "group:stick", stone = "group:stone",
                           steel = "default:steel_ingot";

// clang-format off
constexpr Conversion tool_heads[] = {
    {"wood",    wood},
    {"stone",   stone},
    {"steel",   steel},
    {"bronze",  "default:bronze_ingot"},
    {"mese",    "default:mese_crystal"},
    {"diamond", "default:diamond"},
};

/// Nine make the block, and the block gives nine back.
constexpr Conversion storage_blocks[] = {
    {"default:coalblock",    "default:coal_lump"},
    {"default:steelblock",   "default:steel_ingot"},
    {"default:copperblock",  "default:copper_ingot"},
    {"default:bronzeblock",  "default:bronze_ingot"},
    {"default:goldblock",    "default:gold_ingot"},
    {"default:diamondblock", "default:diamond"},
    {"default:mese",         "default:mese_crystal"},
    {"default:obsidian",     "default:obsidian_shard"},
    {"default:snowblock",    "default:snow"},
};

// Four of the input in a square make one output. Sandstone and brick can be undone through
// from_one, which gives back four sand or four clay bricks.
constexpr Conversion from_four[] = {
    {"default:sandstone",         "group:sand"},
    {"default:sandstonebrick",    "default:sandstone"},
    {"default:clay",              "default:clay_lump"},
    {"default:brick",             "default:clay_brick"},
    {"default:stonebrick",        "default:stone"},
    {"default:desert_stonebrick", "default:desert_stone"},
};

// One input gives the output, count included. A default:tree makes 4 wood, and one item of the
// group wood makes 4 sticks. The 9 mese fragments have no way back to a crystal in these tables.
constexpr Conversion from_one[] = {
    {"default:wood 4",                  "default:tree"},
    {"default:junglewood 4",            "default:jungletree"},
    {"default:stick 4",                 wood},
    {"default:sand 4",                  "default:sandstone"},
    {"default:clay_brick 4",            "default:brick"},
    {"default:mese_crystal_fragment 9", "default:mese_crystal"},
};

// Rows carry no cooking time and register_crafting passes none, so the default of add_cooking
// applies.
constexpr Conversion cooking[] = {
    {"default:glass",          "group:sand"},
    {"default:obsidian_glass", "default:obsidian_shard"},
    {"default:stone",          "default:cobble"},
    {"default:steel_ingot",    "default:iron_lump"},
    {"default:copper_ingot",   "default:copper_lump"},
    {"default:gold_ingot",     "default:gold_lump"},
    {"default:clay_brick",     "default:clay_lump"},
};

// A coal block burns for 370, a little longer than the 9 * 40 = 360 of the lumps it is made from.
constexpr Fuel fuels[] = {
    {"group:tree", 30},           {"default:junglegrass", 2},   {"group:leaves", 1},
    {"default:cactus", 15},       {"default:papyrus", 1},       {"default:bookshelf", 30},
    {"default:fence_wood", 15},   {"default:ladder", 5},        {"group:wood", 7},
    {"default:lava_source", 60},  {"default:torch", 4},         {"default:sign_wall", 10},
    {"default:chest", 30},        {"default:chest_locked", 30}, {"default:nyancat", 1},
    {"default:nyancat_rainbow", 1}, {"default:sapling", 10},    {"default:apple", 3},
    {"default:coal_lump", 40},    {"default:coalblock", 370},   {"default:junglesapling", 10},
    {"default:grass_1", 2},
};
// clang-format on

void add_tools(Recipes& recipes) {
    // Each grade yields four recipes, so steel gives default:pick_steel, default:shovel_steel and
    // so on. A pick or an axe takes 3 of the head material, a sword 2 and a shovel 1.
    for (const auto& [grade, head] : tool_heads) {
        recipes.add_shaped(concat("default:pick_", grade),
                           {{head, head, head}, {"", stick, ""}, {"", stick, ""}});
        recipes.add_shaped(concat("default:shovel_", grade), {{head}, {stick}, {stick}});
        recipes.add_shaped(concat("default:axe_", grade), {{head, head}, {head, stick}, {"", stick}});
        recipes.add_shaped(concat("default:sword_", grade), {{head}, {head}, {stick}});
    }
    recipes.add_tool_repair(-0.02);
}

void add_materials(Recipes& recipes) {
    for (const auto& [block, item] : storage_blocks) {
        recipes.add_shaped(block, {{item, item, item}, {item, item, item}, {item, item, item}});
        // The count is appended to the bare item name, as in default:coal_lump 9.
        recipes.add_shaped(concat(item, " 9"), {{block}});
    }
    for (const auto& [output, input] : from_four)
        recipes.add_shaped(output, {{input, input}, {input, input}});
    for (const auto& [output, input] : from_one) recipes.add_shaped(output, {{input}});
    // Shapeless, so it does not matter how the two ingots lie in the grid. Two ingots go in and
    // one bronze ingot comes out.
    recipes.add_shapeless("default:bronze_ingot", {"default:steel_ingot", "default:copper_ingot"});
}

void add_furnishings(Recipes& recipes) {
    // These names form a chain: 3 papyrus make a paper, 3 papers a book, and 3 books with 6 wood a
    // bookshelf, which comes to 27 papyrus for each shelf.
    constexpr std::string_view papyrus = "default:papyrus", paper = "default:paper", book = "default:book";
    recipes.add_shaped("default:fence_wood 2", {{stick, stick, stick}, {stick, stick, stick}});
    recipes.add_shaped("default:sign_wall", {{wood, wood, wood}, {wood, wood, wood}, {"", stick, ""}});
    recipes.add_shaped("default:torch 4", {{"default:coal_lump"}, {stick}});
    // Six ingots and one stick give 15 rails.
    recipes.add_shaped("default:rail 15", {{steel, "", steel}, {steel, stick, steel}, {steel, "", steel}});
    recipes.add_shaped("default:chest", {{wood, wood, wood}, {wood, "", wood}, {wood, wood, wood}});
    // The steel ingot in the centre is what tells this recipe from the plain chest above.
    recipes.add_shaped("default:chest_locked", {{wood, wood, wood}, {wood, steel, wood}, {wood, wood, wood}});
    recipes.add_shaped("default:furnace", {{stone, stone, stone}, {stone, "", stone}, {stone, stone, stone}});
    recipes.add_shaped(paper, {{papyrus, papyrus, papyrus}});
    recipes.add_shaped(book, {{paper}, {paper}, {paper}});
    recipes.add_shaped("default:bookshelf", {{wood, wood, wood}, {book, book, book}, {wood, wood, wood}});
    recipes.add_shaped("default:ladder", {{stick, "", stick}, {stick, stick, stick}, {stick, "", stick}});
}

}  // namespace

void register_crafting(Recipes& recipes) {
    add_tools(recipes);
    add_materials(recipes);
    add_furnishings(recipes);
    for (const auto& [output, input] : cooking) recipes.add_cooking(output, input);
    for (const auto& [item, seconds] : fuels) recipes.add_fuel(item, seconds);
}

}  // namespace ostwyn::default_
