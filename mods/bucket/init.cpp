/*
 * Moves liquids between the world and bucket items. Both node names of a liquid lead to one shared
 * record, which tells take what full bucket to hand out and tells pour what to place. The level
 * travels in the item text: take writes it, level_of reads it back, and place_liquid turns it into
 * param2. Both directions ask check_protection before they change the map.
 */
#include "mods/bucket/bucket.h"

#include <algorithm>

namespace ostwyn::bucket {
namespace {

constexpr const char* empty_bucket = "bucket:bucket_empty";

/// Levels from here on mark a spring, which is poured whole even where liquids are finite.
constexpr int spring_level = 128;
constexpr int highest_param2 = 255;
/// Every level from here up pours alike: as a whole source where liquids are finite, else as the highest
/// spring that param2 holds.
constexpr double past_springs = 2 * spring_level;

ItemDef bucket_item(const std::string& description, const std::string& picture) {
    return {.description = description, .image = picture, .stack_max = 1, .points_at_liquids = true};
}

int level_of(const ItemStack& full_bucket) {
    // Text that is not a number counts as a whole source. The clamp comes before the cast, as a
    // double beyond the range of int cannot be converted: "300" gives 256 and "-4" gives 0.
    const double level = parse_number(full_bucket.text).value_or(LIQUID_MAX);
    return static_cast<int>(std::clamp(level, 0.0, past_springs));
}

}  // namespace

Bucket::Bucket(Engine& engine) : engine_(engine) {
    ItemDef empty = bucket_item("Empty Bucket", "bucket.png");
    // The handlers keep `this`, so the package must live as long as the items can be used.
    empty.on_use = [this](const Player& user, const Pointed& pointed) {
        if (pointed.node) take(user, pointed.node->under);
    };
    engine.items.register_craft_item(empty_bucket, std::move(empty));

    register_liquid("default:water_source", "default:water_flowing", "bucket:bucket_water",
                    "bucket_water.png", "Water Bucket");
    register_liquid("default:lava_source", "default:lava_flowing", "bucket:bucket_lava", "bucket_lava.png",
                    "Lava Bucket");

    constexpr std::string_view steel = "default:steel_ingot";
    engine.recipes.add_shaped(empty_bucket, {{steel, "", steel}, {"", steel, ""}});
    engine.recipes.add_fuel("bucket:bucket_lava", 60, empty_bucket);

    engine.items.register_alias("bucket", empty_bucket);
    engine.items.register_alias("bucket_water", "bucket:bucket_water");
    engine.items.register_alias("bucket_lava", "bucket:bucket_lava");
}

void Bucket::register_liquid(const std::string& source, const std::string& flowing,
                             const std::string& itemname, const std::string& picture,
                             const std::string& description) {
    const auto liquid = std::make_shared<const LiquidRecord>(LiquidRecord{source, flowing, itemname});
    liquids[source] = liquids[flowing] = liquid;
    if (itemname.empty()) return;

    ItemDef full = bucket_item(description, picture);
    full.groups = {{"not_in_creative_inventory", 1}};
    // The handler shares ownership of its record, so it stays valid even if a later registration
    // replaces the entries in the map.
    full.on_place = [this, liquid](const Player& user, const PointedNode& at) { pour(user, at, *liquid); };
    engine_.items.register_craft_item(itemname, std::move(full));
}

void Bucket::take(const Player& user, Pos pos) {
    const Node node = engine_.map.node(pos);
    const auto found = liquids.find(node.name());
    if (found == liquids.end() || found->second->itemname.empty()) return;
    const LiquidRecord& liquid = *found->second;
    const bool is_source = node.name() == liquid.source;
    if (!is_source && !liquids_are_finite()) return;
    // Asked last, so that a violation is logged only for a take that would otherwise succeed.
    if (check_protection(pos, user.name(), "take " + node.name())) return;

    engine_.map.remove(pos);
    // Uses the node read before the removal. Flowing liquid with param2 3 gives "3"; a source
    // gives "8" whatever its param2.
    user.set_wielded({.name = liquid.itemname, .text = concat(is_source ? LIQUID_MAX : node.param2)});
}

void Bucket::pour(const Player& user, const PointedNode& at, const LiquidRecord& liquid) {
    const Pos target = engine_.map.kind(at.under).replaceable ? at.under : at.above;
    // The bucket is emptied only once the liquid has been placed, so a refusal leaves it full.
    if (engine_.map.kind(target).replaceable && place_liquid(user, target, liquid, level_of(user.wielded())))
        engine_.actions.consume_wielded(user, empty_bucket);
}

bool Bucket::place_liquid(const Player& user, Pos pos, const LiquidRecord& liquid, int level) {
    if (check_protection(pos, user.name(), "place " + liquid.source)) return false;
    Map& map = engine_.map;
    // The whole division yields 1 for levels 128 to 255 alone. 256 yields 2 and falls through to
    // become an ordinary source.
    if (!liquids_are_finite() || level / spring_level == 1) {
        map.set(pos, liquid.source, std::min(level, highest_param2));
        return true;
    }

    const Node there = map.node(pos);
    // Flowing liquid of the same kind adds up: 4 poured onto 3 flows at 7, while 4 onto 5 makes a
    // source at 8.
    if (there.name() == liquid.flowing) level += there.param2;
    if (there.name() == liquid.source || level >= LIQUID_MAX)
        map.set(pos, liquid.source, LIQUID_MAX);
    else
        map.set(pos, liquid.flowing, level);
    return true;
}

bool Bucket::check_protection(Pos pos, std::string_view player, std::string_view action) {
    if (!engine_.protection.is_protected(pos, player)) return false;
    engine_.log.action(player.empty() ? "A mod" : player, " tried to ", action, " at protected position ",
                       pos, " with a bucket");
    engine_.protection.report_violation(pos, player);
    return true;
}

}  // namespace ostwyn::bucket
