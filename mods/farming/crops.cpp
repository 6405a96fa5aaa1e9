// Wheat and cotton: sowing, growth and harvest.

#include "mods/default/plants.h"
#include "mods/farming/farming.h"

namespace ostwyn::farming {
namespace {

// Stages run from 1 up to this one, and the rarity of a harvest is counted back from it.
constexpr int ripe = 8;
constexpr int light_for_growth = 13;

struct Crop {
    /// Also the group that holds a plant's stage.
    std::string_view name;
    std::string_view seed_description, produce;
    /// The most produce, and the most seeds, that one plant yields.
    int most_yield;
    double growth_interval;

    std::string seed() const { return concat("farming:seed_", name); }
    // Wheat at stage 3 is "farming:wheat_3". Registration, sowing and growth all build the name
    // here, so they cannot drift apart.
    std::string at_stage(int stage) const { return concat("farming:", name, "_", stage); }
};

// clang-format off
constexpr Crop crops[] = {
    {"wheat",  "Wheat Seed",  "farming:wheat",  2, 90},
    {"cotton", "Cotton Seed", "farming:string", 3, 80},
};
// clang-format on

/// A ripe plant yields its first item for certain, its second every other time and its third one time in
/// three. The further from ripe, the rarer each becomes.
Drop harvest(const Crop& crop, int stage) {
    std::vector<Drop::Entry> entries;
    // The rarity is the item's number times the distance from ripe plus one. Wheat at stage 8 gets
    // 1 and 2, at stage 6 it gets 3 and 6, and at stage 1 it gets 8 and 16.
    for (const std::string& item : {std::string(crop.produce), crop.seed()})
        for (int nth = 1; nth <= crop.most_yield; ++nth) entries.push_back({item, nth * (ripe + 1 - stage)});
    return Drop::each_of(std::move(entries));
}

ItemDef stage_node(const Crop& crop, int stage) {
    // The group named after the crop carries the stage as its rating, which is where growth reads
    // it back.
    ItemDef node = default_::plant("", concat("farming_", crop.name, "_", stage, ".png"),
                                   {{"snappy", 3},
                                    {"flammable", 2},
                                    {"plant", 1},
                                    {std::string(crop.name), stage},
                                    {"not_in_creative_inventory", 1},
                                    {"attached_node", 1}},
                                   default_::tuft_box);
    node.waving = node.replaceable = true;
    node.drop = harvest(crop, stage);
    return node;
}

void place_seed(Engine& engine, const Player& placer, const PointedNode& at, const std::string& plant) {
    Map& map = engine.map;
    // Only the top face of a node will do: the cell above must lie directly over the one pointed
    // at.
    if (at.above != at.under.above() || !map.kind(at.above).replaceable) return;
    // Dry and wet farmland both pass; ground that is merely tillable is refused.
    if (map.kind(at.under).group("soil") < dry_farmland) return;
    if (engine.protection.refuses(at.above, placer.name())) return;

    // The seed is taken only after all tests have passed and the plant stands.
    map.set(at.above, plant);
    if (!engine.config.is_yes("creative_mode")) placer.take_wielded();
}

void grow(Map& map, Pos pos, const Crop& crop) {
    const int stage = map.kind(pos).group(crop.name);
    // A ripe plant stops here, since no stage 9 is registered. Dry farmland keeps a plant alive
    // but does not let it grow.
    if (stage >= ripe || map.kind(pos.below()).group("soil") < wet_farmland) return;
    // Where the light is unknown it counts as 0, and the plant waits.
    if (map.light(pos).value_or(0) >= light_for_growth) map.set(pos, crop.at_stage(stage + 1));
}

}  // namespace

void Farming::register_crops() {
    for (const Crop& crop : crops) {
        ItemDef seed{.description = std::string(crop.seed_description),
                     .image = concat("farming_", crop.name, "_seed.png")};
        // Holding the crop by reference is sound because the table lives as long as the program.
        seed.on_place = [this, &crop](const Player& placer, const PointedNode& at) {
            place_seed(engine_, placer, at, crop.at_stage(1));
        };
        engine_.items.register_craft_item(crop.seed(), std::move(seed));

        for (int stage = 1; stage <= ripe; ++stage)
            engine_.items.register_node(crop.at_stage(stage), stage_node(crop, stage));

        // The group matches plants of every stage, ripe ones too, which the action itself turns
        // away.
        engine_.rules.add_periodic_action({
            .nodes = {concat("group:", crop.name)},
            .neighbours = {"group:soil"},
            .interval = crop.growth_interval,
            .chance = 2,
            .run = [this, &crop](const Firing& at) { grow(engine_.map, at.pos, crop); },
        });
    }
}

}  // namespace ostwyn::farming
