// The marked forms of ground, water, snow and wheat.

#include "mods/default/default.h"
#include "mods/trail/trail.h"

namespace ostwyn::trail {
namespace {

// A row of the table below. The name lacks the "trail:" prefix, which is added on registration,
// and the drop is an unmarked node, so digging a footprint never yields the marked form.
struct Ground {
    std::string name;
    std::vector<Tile> tiles;
    Groups groups;
    Drop drop;
    NodeSounds sounds;
};

// The arguments are taken by value, so the group can be added to this copy while the caller's
// lists, such as the tiles that both kinds of snow share, stay as they were.
ItemDef marked(std::vector<Tile> tiles, Groups groups, Drop drop, NodeSounds sounds) {
    groups["not_in_creative_inventory"] = 1;
    return {.groups = std::move(groups),
            .tiles = std::move(tiles),
            .drop = std::move(drop),
            .sounds = std::move(sounds)};
}

/// The same node as a thin layer on the floor of its cell, up to that height.
ItemDef flattened(ItemDef node, double top) {
    node.form = Form::boxes;
    // The floor of the cell is at -0.5, so a top of -0.35 makes a layer 0.15 thick.
    node.boxes = {{{-0.5, -0.5, -0.5}, {0.5, top, 0.5}}};
    node.light_passes = node.sunlight_passes = node.replaceable = true;
    return node;
}

void register_ground(Items& items) {
    const NodeSounds dirt = default_::node_sound_dirt_defaults(), sand = default_::node_sound_sand_defaults();
    const NodeSounds grass =
        default_::node_sound_dirt_defaults({.footstep = Sound{"default_grass_footstep", 0.4}});
    const std::string fringed = image::overlay("default_dirt.png", "default_grass_side.png");
    // clang-format off
    const Ground grounds[] = {
        {"dirt_with_grass_walked", {"trail_grass_footprint.png", "default_dirt.png", fringed},
                                   {{"crumbly", 3}, {"soil", 1}},                      "default:dirt",        grass},
        {"trail",                  {"trail_trailtop.png", "trail_trailside.png"},
                                   {{"crumbly", 2}},                                   "default:dirt",        dirt},
        {"dirt_walked",            {"trail_dirt_footprint.png", "default_dirt.png"},
                                   {{"crumbly", 3}, {"soil", 1}},                      "default:dirt",        dirt},
        {"sand_walked",            {"trail_sand_footprint.png", "default_sand.png"},
                                   {{"crumbly", 3}, {"falling_node", 1}},              "default:sand",        sand},
        {"desert_sand_walked",     {"trail_desert_sand_footprint.png", "default_desert_sand.png"},
                                   {{"crumbly", 3}, {"falling_node", 1}, {"sand", 1}}, "default:desert_sand", sand},
    };
    // clang-format on
    for (const auto& [name, tiles, groups, drop, sounds] : grounds)
        items.register_node("trail:" + name, marked(tiles, groups, drop, sounds));
}

void register_water(Engine& engine) {
    ItemDef water = marked({{"trail_water_source_animated.png", 2.0}},
                           {{"water", 3}, {"liquid", 3}, {"puts_out_fire", 1}}, Drop::nothing(), {});
    water.form = Form::liquid_source;
    water.opacity = WATER_ALPHA;
    water.tint = {64, 100, 100, 200};
    water.light_passes = water.replaceable = true;
    water.walkable = water.pointable = water.diggable = false;
    // Both names are those of the game's own water, not of this node, which ties the marked source
    // to the water around it.
    water.liquid = {.kind = Liquid::Kind::source,
                    .source = "default:water_source",
                    .flowing = "default:water_flowing",
                    .viscosity = WATER_VISC,
                    .renews = false};
    // About half of the new nodes make a sound. The engine is captured by reference and must
    // outlive the node's definition.
    water.on_construct = [&engine](Pos pos) {
        if (engine.random.one_in(2)) engine.effects.play_at(pos.centre(), {"trail_water_bubbles", 0.2});
    };
    engine.items.register_node("trail:water_source_swam", std::move(water));
}

// Grass or dirt under the snow, walked on or not, becomes snowy ground, and snow over air is
// removed so that it does not hang there. On anything else it simply lies.
void settle_snow(Map& map, Pos pos) {
    const std::string& below = map.name(pos.below());
    if (below == "default:dirt_with_grass" || below == "trail:dirt_with_grass_walked" ||
        below == "default:dirt" || below == "trail:dirt_walked")
        map.set(pos.below(), "snow:dirt_with_snow");
    else if (below == "air")
        map.remove(pos);
}

/// Snow that lies on moss has param2 1.
void uncover(Map& map, Pos pos, const Node& snow) {
    // The cell already holds whatever took the snow's place. Moss comes back only into air or
    // water, so a node that was built there is kept.
    const std::string& now = map.name(pos);
    if (snow.param2 == 1 && (now == "air" || now == "default:water_flowing" || now == "default:water_source"))
        map.set(pos, "snow:moss", 1);
    // Undoes settle_snow, but as the former ground is not recorded, plain dirt comes back as grass
    // too. When walked snow freezes, make_mark sets the ice below before it digs the snow, so this
    // finds ice and leaves it. In the other order the ground would first turn to grass.
    if (map.name(pos.below()) == "snow:dirt_with_snow") map.set(pos.below(), "default:dirt_with_grass");
}

void register_snow(Items& items, Map& map) {
    const std::vector<Tile> tiles{"trail_snow_footprint.png", "snow_snow.png"};
    const NodeSounds crunching =
        default_::node_sound_dirt_defaults({.footstep = Sound{"default_gravel_footstep", 0.3}});

    ItemDef layer =
        flattened(marked(tiles, {{"crumbly", 3}, {"melts", 3}}, "snow:snowball", crunching), -0.35);
    layer.on_construct = [&map](Pos pos) { settle_snow(map, pos); };
    layer.after_destruct = [&map](Pos pos, const Node& former) { uncover(map, pos, former); };
    items.register_node("trail:snow_walked", std::move(layer));
    // The block stays a full cube and gets neither callback, so it leaves the ground beneath it
    // alone.
    items.register_node(
        "trail:snow_block_walked",
        marked(tiles, {{"crumbly", 3}, {"melts", 2}, {"falling_node", 1}}, "snow:snow_block", crunching));
}

void register_wheat(Items& items) {
    // Wheat does not go through marked(), so it has a description and is not kept out of the
    // creative inventory. As it has a facing, the 0 or 1 that make_mark passes for it lays it one
    // of two ways.
    const ItemDef wheat{.description = "Flattened Wheat",
                        .groups = {{"snappy", 3}, {"flammable", 2}, {"plant", 1}, {"attached_node", 1}},
                        .tiles = {"trail_flat_wheat.png"},
                        .orientation = Orientation::facing,
                        .drop = Drop::nothing(),
                        .sounds = default_::node_sound_leaves_defaults()};
    items.register_node("trail:wheat_walked", flattened(wheat, -0.375));
}

}  // namespace

// Runs first in the constructor, ahead of the footprints and recoveries that refer to these nodes
// by name. Water takes the whole engine because its callback needs both the random numbers and the
// effects.
void Trail::register_nodes() {
    register_ground(engine_.items);
    register_water(engine_);
    register_snow(engine_.items, engine_.map);
    register_wheat(engine_.items);
}

}  // namespace ostwyn::trail
