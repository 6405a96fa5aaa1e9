/*
 * Walks a fixed table of name pairs at start-up and registers each old name as an alias of its
 * base item.
 */
#include "mods/external_legacy/external_legacy.h"

namespace ostwyn::external_legacy {
namespace {

// clang-format off
constexpr std::pair<const char*, const char*> replaced[] = {
    {"ores:mineral_gold",          "default:stone_with_gold"},
    {"ores:gold_block",            "default:goldblock"},
    {"ores:gold_lump",             "default:gold_lump"},
    {"ores:gold_ingot",            "default:gold_ingot"},
    {"ores:mineral_copper",        "default:stone_with_copper"},
    {"ores:copper_lump",           "default:copper_lump"},
    {"ores:copper_ingot",          "default:copper_ingot"},
    {"ores:copper_block",          "default:copperblock"},
    {"ores:bronze_ingot",          "default:bronze_ingot"},
    {"ores:bronze_block",          "default:bronzeblock"},
    {"diamonds:diamond_in_ground", "default:stone_with_diamond"},
    {"diamonds:block",             "default:diamondblock"},
    {"diamonds:sword",             "default:sword_diamond"},
    {"diamonds:pick",              "default:pick_diamond"},
    {"diamonds:shovel",            "default:shovel_diamond"},
    {"diamonds:axe",               "default:axe_diamond"},
    {"diamonds:diamond",           "default:diamond"},
    {"diamonds:ingot",             "default:diamond"},
};
// clang-format on

}  // namespace

ExternalLegacy::ExternalLegacy(Engine& engine) {
    // Each pair holds the old name first, and the alias call takes them in that order. An old name
    // may stand in the table once only, but a target may repeat: both the diamond and the diamond
    // ingot lead to the base diamond. A further replacement needs just another row.
    for (const auto& [old_name, name] : replaced) engine.items.register_alias(old_name, name);
}

}  // namespace ostwyn::external_legacy
