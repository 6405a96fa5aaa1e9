/*
 * Registers plain craft items such as lumps, ingots and paper, most of them from one table of
 * names and descriptions.
 */
#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

struct Material {
    const char *name, *description;
};

// Each short name serves twice: paper becomes the item default:paper and the image
// default_paper.png, so a new row needs an image of that name.
constexpr Material materials[] = {
    {"paper", "Paper"},
    {"book", "Book"},
    {"coal_lump", "Coal Lump"},
    {"iron_lump", "Iron Lump"},
    {"copper_lump", "Copper Lump"},
    {"mese_crystal", "Mese Crystal"},
    {"gold_lump", "Gold Lump"},
    {"diamond", "Diamond"},
    {"clay_lump", "Clay Lump"},
    {"steel_ingot", "Steel Ingot"},
    {"copper_ingot", "Copper Ingot"},
    {"bronze_ingot", "Bronze Ingot"},
    {"gold_ingot", "Gold Ingot"},
    {"mese_crystal_fragment", "Mese Crystal Fragment"},
    {"clay_brick", "Clay Brick"},
    {"scorched_stuff", "Scorched Stuff"},
    {"obsidian_shard", "Obsidian Shard"},
};

}  // namespace

void register_craftitems(Items& items) {
    // The stick is registered apart from the table because it carries a group, which a row cannot
    // hold. Recipes ask for it as group:stick.
    items.register_craft_item(
        "default:stick", {.description = "Stick", .image = "default_stick.png", .groups = {{"stick", 1}}});
    for (const auto& [name, description] : materials)
        items.register_craft_item(concat("default:", name),
                                  {.description = description, .image = concat("default_", name, ".png")});
}

}  // namespace ostwyn::default_
