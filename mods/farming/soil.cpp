// Farmland, and the hoes that make it.

#include "mods/default/sounds.h"
#include "mods/farming/farming.h"

namespace ostwyn::farming {
namespace {

constexpr const char* dry_soil = "farming:soil";
constexpr const char* wet_soil = "farming:soil_wet";
// Farmland with water within this many cells stays wet or becomes so.
constexpr int watering_radius = 3;

// The grade goes into the item and image names; the head is the recipe's ingredient, either an
// item or a group.
struct Hoe {
    std::string_view grade, description, head;
    int uses;
};

// clang-format off
constexpr Hoe hoes[] = {
    {"wood",   "Wooden Hoe", "group:wood",           30},
    {"stone",  "Stone Hoe",  "group:stone",          90},
    {"steel",  "Steel Hoe",  "default:steel_ingot",  200},
    {"bronze", "Bronze Hoe", "default:bronze_ingot", 220},
};
// clang-format on

ItemDef farmland(const char* description, int soil, std::vector<Tile> tiles) {
    // Farmland dug up gives plain dirt, so the tilling is lost.
    return {.description = description,
            .groups = {{"crumbly", 3}, {"not_in_creative_inventory", 1}, {"soil", soil}},
            .tiles = std::move(tiles),
            .drop = "default:dirt",
            .sounds = default_::node_sound_dirt_defaults()};
}

/// What a cell of farmland is to be next.
std::string_view weathered(const Map& map, Pos pos) {
    const ItemDef& cover = map.kind(pos.above());
    const bool planted = cover.group("plant") > 0;
    // A solid cover smothers farmland into dirt, even beside water. Plants are exempt, and so is
    // an unregistered node, whose walkable flag tells nothing about it.
    if (cover.is_registered() && cover.walkable && !planted) return "default:dirt";
    if (map.find_near(pos, watering_radius, {"group:water"})) return wet_soil;
    // Without water farmland dries in two turns: bare wet soil becomes dry soil, and at a later
    // firing dry soil becomes dirt. A plant holds it at dry soil.
    return planted || map.name(pos) == wet_soil ? dry_soil : "default:dirt";
}

}  // namespace

void Farming::register_farmland() {
    engine_.items.register_node(dry_soil,
                                farmland("Soil", dry_farmland, {"farming_soil.png", "default_dirt.png"}));
    engine_.items.register_node(
        wet_soil, farmland("Wet Soil", wet_farmland, {"farming_soil_wet.png", "farming_soil_wet_side.png"}));

    const auto weather = [&map = engine_.map](const Firing& at) {
        if (!map.is_loaded(at.pos.above())) return;  // a crop may stand there
        // Writing only a real change spares the map a needless update at each firing.
        if (const auto next = weathered(map, at.pos); next != at.node.name()) map.set(at.pos, next);
    };
    engine_.rules.add_periodic_action(
        {.nodes = {dry_soil, wet_soil}, .interval = 15, .chance = 4, .run = weather});
}

void Farming::register_hoes() {
    for (const Hoe& hoe : hoes) {
        const std::string name = concat("farming:hoe_", hoe.grade);
        ItemDef tool{.description = std::string(hoe.description),
                     .image = concat("farming_tool_", hoe.grade, "hoe.png")};
        // The uses are copied into the action, so one method serves all the hoes.
        tool.on_use = [this, uses = hoe.uses](const Player& user, const Pointed& pointed) {
            hoe_on_use(user, pointed, uses);
        };
        engine_.items.register_tool(name, std::move(tool));
        engine_.recipes.add_shaped(name, {{hoe.head, hoe.head}, {"", "group:stick"}, {"", "group:stick"}});
    }
}

void Farming::hoe_on_use(const Player& user, const Pointed& pointed, int uses) {
    if (!pointed.node) return;
    Map& map = engine_.map;
    const Pos pos = pointed.node->under;
    // The rating must be exactly tillable, so farmland is never tilled twice, and the cell above
    // must be air.
    if (map.kind(pos).group("soil") != tillable || map.name(pos.above()) != "air") return;
    // Every refusal comes before the map is touched, so a failed attempt costs the hoe no wear.
    if (engine_.protection.refuses(pos, user.name())) return;

    map.set(pos, dry_soil);
    engine_.effects.play_at(pos.centre(), {"default_dig_crumbly", 0.5});
    // The uses must be above 1, or this divides by zero. The wooden hoe, with 30, takes 1/29 of
    // the full wear each time; the decimal point keeps the division from rounding down.
    user.wear_wielded(max_wear / (uses - 1.0));
}

}  // namespace ostwyn::farming
