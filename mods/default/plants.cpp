/*
 * Adds leaves, saplings, the apple, grasses and papyrus to the item table. `plant` builds the
 * common definition of a crossed-sprite node and `tuft` narrows it to low ground cover; the
 * register functions adjust the fields that differ and then move the result into `register_node`,
 * so a definition must be complete by that call. Callbacks for placing grass and apples keep
 * references to the engine or its map, which must therefore outlive the registered items.
 */
#include "mods/default/plants.h"

#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

// Bounds both the registration loop and the random draw on placing, so a drawn name has a
// registered node behind it.
constexpr int grass_sizes = 5;

void register_leaves(Items& items, std::string_view prefix, const char* leaves_description,
                     const char* sapling_description, std::optional<bool> sapling_is_ground) {
    // An empty prefix gives "default:leaves" and "jungle" gives "default:jungleleaves", the names
    // that the tree growers look up.
    const std::string leaves = concat("default:", prefix, "leaves"),
                      sapling = concat("default:", prefix, "sapling");
    items.register_node(leaves, {.description = leaves_description,
                                 .groups = {{"snappy", 3}, {"leafdecay", 3}, {"flammable", 2}, {"leaves", 1}},
                                 .form = Form::leaves,
                                 .tiles = {concat("default_", prefix, "leaves.png")},
                                 .scale = 1.3,
                                 .waving = true,
                                 .light_passes = true,
                                 .ground = false,
                                 .drop = Drop::one_of({{sapling, 20}, {leaves}}),
                                 .sounds = node_sound_leaves_defaults()});

    ItemDef seedling = plant(sapling_description, concat("default_", prefix, "sapling.png"),
                             {{"snappy", 2}, {"dig_immediate", 3}, {"flammable", 2}, {"attached_node", 1}},
                             {{-0.3, -0.5, -0.3}, {0.3, 0.35, 0.3}});
    // Overwrites the true that `plant` sets. With nullopt the field ends up unset, which is
    // neither true nor false.
    seedling.ground = sapling_is_ground;
    items.register_node(sapling, std::move(seedling));
}

void register_apple(Engine& engine) {
    ItemDef apple = plant(
        "Apple", "default_apple.png",
        {{"fleshy", 3}, {"dig_immediate", 3}, {"flammable", 2}, {"leafdecay", 3}, {"leafdecay_drop", 1}},
        {{-0.2, -0.5, -0.2}, {0.2, 0, 0.2}});
    apple.sunlight_passes = true;
    apple.on_use = engine.actions.eat(1);
    // Leaf decay spares a node whose param2 is not 0.
    apple.after_place = [&map = engine.map](Placement& placed) {
        // The 1 is the param2 that marks an apple as put there by someone. Without a placer
        // nothing is rewritten, and a growing tree writes its apples straight into the buffer, so
        // those can decay with their leaves.
        if (placed.placer) map.set(placed.pos, "default:apple", 1);
    };
    engine.items.register_node("default:apple", std::move(apple));
}

ItemDef tuft(const char* description, const std::string& picture, Groups groups) {
    // Shared by all tufts, so callers pass just the groups in which they differ.
    groups.insert({{"snappy", 3}, {"attached_node", 1}});
    ItemDef node = plant(description, picture, std::move(groups), tuft_box);
    node.replaceable = true;
    return node;
}

void register_grasses(Engine& engine) {
    ItemDef jungle_grass = tuft("Jungle Grass", "default_junglegrass.png", {{"flammable", 2}, {"flora", 1}});
    jungle_grass.scale = 1.3;
    engine.items.register_node("default:junglegrass", std::move(jungle_grass));

    ItemDef shrub = tuft("Dry Shrub", "default_dry_shrub.png", {{"flammable", 3}});
    shrub.waving = true;
    engine.items.register_node("default:dry_shrub", std::move(shrub));

    // Players only ever carry the first size, which stands for all five.
    for (int size = 1; size <= grass_sizes; ++size) {
        ItemDef grass =
            tuft("Grass", concat("default_grass_", size, ".png"), {{"flammable", 3}, {"flora", 1}});
        if (size == 1) {
            // The inventory shows the third size, while the placed first size keeps its own tile.
            grass.image = "default_grass_3.png";
            // The carried item is always size 1, but a draw from 1 to 5 picks the node: a 4 places
            // "default:grass_4".
            grass.on_place = [&engine](const Player& placer, const PointedNode& at) {
                engine.actions.place(placer, at,
                                     concat("default:grass_", engine.random.between(1, grass_sizes)));
            };
        } else {
            // Sizes 2 to 5 stay out of the creative inventory and drop size 1, so grass that was
            // dug stacks as one item whatever its size.
            grass.groups["not_in_creative_inventory"] = 1;
            grass.drop = "default:grass_1";
        }
        engine.items.register_node(concat("default:grass_", size), std::move(grass));
    }
}

}  // namespace

// Meant as a starting point: callers change single fields of the returned definition, such as
// `ground`, `scale` or `image`, before registering it.
ItemDef plant(std::string description, const std::string& picture, Groups groups, const Box& selection) {
    return {.description = std::move(description),
            .image = picture,
            .groups = std::move(groups),
            .form = Form::plant,
            .tiles = {picture},
            .selection = std::vector<Box>{selection},
            .light_passes = true,
            .walkable = false,
            .ground = true,
            .sounds = node_sound_leaves_defaults()};
}

void register_plants(Engine& engine) {
    register_leaves(engine.items, "", "Leaves", "Sapling", true);
    register_leaves(engine.items, "jungle", "Jungle Leaves", "Jungle Sapling", std::nullopt);
    register_apple(engine);
    register_grasses(engine);
    // The selection box fills the cell from -0.5 to 0.5 in height, so the boxes of stacked papyrus
    // meet without a gap.
    engine.items.register_node("default:papyrus",
                               plant("Papyrus", "default_papyrus.png", {{"snappy", 3}, {"flammable", 2}},
                                     {{-0.3, -0.5, -0.3}, {0.3, 0.5, 0.3}}));
}

}  // namespace ostwyn::default_
