// The nodes that are plain data: rock, soil, wood and what is built from them.

#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

// The three answers a row can give for `ground`. `unmarked` is an empty optional, which hands the
// node no answer at all and so differs from `not_ground`.
constexpr std::optional<bool> ground = true, not_ground = false, unmarked;

// One table row, filled by position. The name lacks its `default:` prefix, and a row that ends
// before `drop` leaves it empty, so that no drop of its own is passed on. The text views own
// nothing and must point at literals or at other text that outlives the call.
struct Cube {
    std::string_view name, description;
    std::vector<Tile> tiles;
    Groups groups;
    std::optional<bool> ground;
    std::optional<Drop> drop;
};

// All cubes of one call share one set of sounds, which is why the soils below are split over
// several calls. What a row has no column for, such as `orientation` or `older_format`, has to be
// amended once the node is registered.
void register_cubes(Items& items, const NodeSounds& sounds, std::initializer_list<Cube> cubes) {
    for (const Cube& cube : cubes)
        items.register_node(concat("default:", cube.name), {.description = std::string(cube.description),
                                                            .groups = cube.groups,
                                                            .tiles = cube.tiles,
                                                            .ground = cube.ground,
                                                            .drop = cube.drop,
                                                            .sounds = sounds});
}

// Gives a single tile for all faces: `coal` lays `default_mineral_coal.png` over the plain stone
// picture.
std::vector<Tile> in_stone(std::string_view mineral) {
    return {image::overlay("default_stone.png", concat("default_mineral_", mineral, ".png"))};
}

// The tiles are the top, the bottom and then the sides. The bottom is bare dirt, and the sides are
// dirt with the fringe laid over it.
std::vector<Tile> on_dirt(const char* top, const char* fringe) {
    return {top, "default_dirt.png", image::overlay("default_dirt.png", fringe)};
}

// The ores drop what they hold and stone drops cobble, while rows without a sixth value name no
// drop. The block of mese is registered as plain `default:mese`, a name that the terrain's ore
// table uses as well; `default:mese_block` is only an alias for it. The ore in stone is the
// separate node `stone_with_mese`.
void register_rock(Items& items) {
    // clang-format off
    register_cubes(items, node_sound_stone_defaults(), {
        {"stone",             "Stone",              {"default_stone.png"},              {{"cracky", 3}, {"stone", 1}},   ground, "default:cobble"},
        {"desert_stone",      "Desert Stone",       {"default_desert_stone.png"},       {{"cracky", 3}, {"stone", 1}},   ground},
        {"cobble",            "Cobblestone",        {"default_cobble.png"},             {{"cracky", 3}, {"stone", 2}},   ground},
        {"mossycobble",       "Mossy Cobblestone",  {"default_mossycobble.png"},        {{"cracky", 3}},                 ground},
        {"stonebrick",        "Stone Brick",        {"default_stone_brick.png"},        {{"cracky", 2}, {"stone", 1}},   unmarked},
        {"desert_stonebrick", "Desert Stone Brick", {"default_desert_stone_brick.png"}, {{"cracky", 2}, {"stone", 1}},   unmarked},
        {"sandstone",         "Sandstone",          {"default_sandstone.png"},          {{"crumbly", 2}, {"cracky", 3}}, ground},
        {"sandstonebrick",    "Sandstone Brick",    {"default_sandstone_brick.png"},    {{"cracky", 2}},                 ground},
        {"brick",             "Brick Block",        {"default_brick.png"},              {{"cracky", 3}},                 not_ground},
        {"obsidian",          "Obsidian",           {"default_obsidian.png"},           {{"cracky", 1}, {"level", 2}},   ground},

        {"stone_with_coal",    "Coal Ore",    in_stone("coal"),    {{"cracky", 3}}, ground, "default:coal_lump"},
        {"stone_with_iron",    "Iron Ore",    in_stone("iron"),    {{"cracky", 2}}, ground, "default:iron_lump"},
        {"stone_with_copper",  "Copper Ore",  in_stone("copper"),  {{"cracky", 2}}, ground, "default:copper_lump"},
        {"stone_with_mese",    "Mese Ore",    in_stone("mese"),    {{"cracky", 1}}, ground, "default:mese_crystal"},
        {"stone_with_gold",    "Gold Ore",    in_stone("gold"),    {{"cracky", 2}}, ground, "default:gold_lump"},
        {"stone_with_diamond", "Diamond Ore", in_stone("diamond"), {{"cracky", 1}}, ground, "default:diamond"},

        {"coalblock",    "Coal Block",    {"default_coal_block.png"},    {{"cracky", 3}},               ground},
        {"steelblock",   "Steel Block",   {"default_steel_block.png"},   {{"cracky", 1}, {"level", 2}}, ground},
        {"copperblock",  "Copper Block",  {"default_copper_block.png"},  {{"cracky", 1}, {"level", 2}}, ground},
        {"bronzeblock",  "Bronze Block",  {"default_bronze_block.png"},  {{"cracky", 1}, {"level", 2}}, ground},
        {"mese",         "Mese Block",    {"default_mese_block.png"},    {{"cracky", 1}, {"level", 2}}, ground},
        {"goldblock",    "Gold Block",    {"default_gold_block.png"},    {{"cracky", 1}},               ground},
        {"diamondblock", "Diamond Block", {"default_diamond_block.png"}, {{"cracky", 1}, {"level", 3}}, ground},
    });
    // clang-format on
    items.register_alias("default:mese_block", "default:mese");
    // `Cube` has no column for the older format, so these two are amended after the table has
    // registered them.
    for (const char* name : {"default:stone", "default:desert_stone"})
        items.amend(name, [](ItemDef& node) { node.older_format = OlderFormat::mineral; });
}

// The groups given here steer the growth rules. `soil` is what a sapling must stand on, and `sand`
// is what a cactus must stand on. Renaming or dropping one of them stops that growth without any
// error.
void register_soil(Items& items) {
    const auto grassy = node_sound_dirt_defaults({.footstep = Sound{"default_grass_footstep", 0.25}});
    const auto snowy = node_sound_dirt_defaults({.footstep = Sound{"default_snow_footstep", 0.25}});
    // Gravel replaces the sound of digging as well as the footstep, where grass and snow pass a
    // footstep only.
    const auto gravelly = node_sound_dirt_defaults(
        {.footstep = Sound{"default_gravel_footstep", 0.5}, .dug = Sound{"default_gravel_footstep", 1.0}});

    // clang-format off
    register_cubes(items, grassy, {
        {"dirt_with_grass", "Dirt with Grass", on_dirt("default_grass.png", "default_grass_side.png"),
         {{"crumbly", 3}, {"soil", 1}}, ground, "default:dirt"},
        {"dirt_with_grass_footsteps", "Dirt with Grass and Footsteps", on_dirt("default_grass_footsteps.png", "default_grass_side.png"),
         {{"crumbly", 3}, {"soil", 1}, {"not_in_creative_inventory", 1}}, ground, "default:dirt"},
    });
    // Dirt with snow is not in the group `soil`, so a sapling on it does not grow, although one on
    // dirt with grass does. It is also the node that bare dirt turns into when `default:snow` lies
    // on it in enough light.
    register_cubes(items, snowy, {
        {"dirt_with_snow", "Dirt with Snow", on_dirt("default_snow.png", "default_snow_side.png"), {{"crumbly", 3}}, ground, "default:dirt"},
    });
    // Clay drops a stack written as text, the item's name followed by its count: four lumps for
    // one node.
    register_cubes(items, node_sound_dirt_defaults(), {
        {"dirt", "Dirt", {"default_dirt.png"}, {{"crumbly", 3}, {"soil", 1}}, ground},
        {"clay", "Clay", {"default_clay.png"}, {{"crumbly", 3}},              ground, "default:clay_lump 4"},
    });
    // Both sands are in the group `sand`, so cactus grows on either, but the clay vein names
    // `default:sand` as its host and leaves desert sand alone.
    register_cubes(items, node_sound_sand_defaults(), {
        {"sand",        "Sand",        {"default_sand.png"},        {{"crumbly", 3}, {"falling_node", 1}, {"sand", 1}}, ground},
        {"desert_sand", "Desert Sand", {"default_desert_sand.png"}, {{"crumbly", 3}, {"falling_node", 1}, {"sand", 1}}, ground},
    });
    register_cubes(items, gravelly, {
        {"gravel", "Gravel", {"default_gravel.png"}, {{"crumbly", 2}, {"falling_node", 1}}, ground},
    });
    // clang-format on
}

// The trunks and the cactus are made rotatable in the loop at the end, since the table can't say
// so. The bookshelf shares their layout of tiles but is left out of that loop, so it keeps the
// default orientation.
void register_wood(Items& items) {
    // The group `tree` is what leaf decay looks for: a leaf is held while such a node is in reach.
    // Without it the leaves around these trunks would wither. Cactus and planks lack the group and
    // hold no leaves.
    const Groups trunk{{"tree", 1}, {"choppy", 2}, {"oddly_breakable_by_hand", 1}, {"flammable", 2}};
    const Groups planks{{"choppy", 2}, {"oddly_breakable_by_hand", 2}, {"flammable", 3}, {"wood", 1}};
    const Groups shelf{{"choppy", 3}, {"oddly_breakable_by_hand", 2}, {"flammable", 3}};
    const Groups cactus{{"snappy", 1}, {"choppy", 3}, {"flammable", 2}};
    // Top and bottom share one picture, so `ends` is listed twice before the sides.
    const auto column = [](const char* ends, const char* sides) {
        return std::vector<Tile>{ends, ends, sides};
    };

    // clang-format off
    register_cubes(items, node_sound_wood_defaults(), {
        {"tree",       "Tree",              column("default_tree_top.png", "default_tree.png"),             trunk,  not_ground},
        {"jungletree", "Jungle Tree",       column("default_jungletree_top.png", "default_jungletree.png"), trunk,  not_ground},
        {"cactus",     "Cactus",            column("default_cactus_top.png", "default_cactus_side.png"),    cactus, ground},
        {"bookshelf",  "Bookshelf",         column("default_wood.png", "default_bookshelf.png"),            shelf,  not_ground},
        {"wood",       "Wooden Planks",     {"default_wood.png"},                                           planks, unmarked},
        {"junglewood", "Junglewood Planks", {"default_junglewood.png"},                                     planks, unmarked},
    });
    // clang-format on
    for (const char* name : {"default:tree", "default:jungletree", "default:cactus"})
        items.amend(name, [](ItemDef& node) { node.orientation = Orientation::rotated; });
}

void register_glass(Items& items) {
    // Holds what both kinds of glass share, so that they differ only in description, tile and item
    // picture. Since light passes, dirt under a pane can still turn to grass and grass under it
    // does not die.
    const auto glass = [](const char* description, const char* tile, std::string picture) {
        return ItemDef{.description = description,
                       .image = std::move(picture),
                       .groups = {{"cracky", 3}, {"oddly_breakable_by_hand", 3}},
                       .form = Form::glass,
                       .tiles = {tile},
                       .light_passes = true,
                       .sunlight_passes = true,
                       .ground = false,
                       .sounds = node_sound_glass_defaults()};
    };
    // The item picture shows the same tile on all three visible faces of the cube.
    const char* plain = "default_glass.png";
    items.register_node("default:glass", glass("Glass", plain, image::cube(plain, plain, plain)));
    items.register_node("default:obsidian_glass", glass("Obsidian Glass", "default_obsidian_glass.png", ""));
}

void register_fittings(Items& items) {
    // The selection box is a post of full height and two sevenths of a node in width. The 1.0
    // matters: with whole numbers 1 / 7 would be 0 and the box would have no width.
    items.register_node("default:fence_wood",
                        {.description = "Wooden Fence",
                         .image = "default_fence.png",
                         .groups = {{"choppy", 2}, {"oddly_breakable_by_hand", 2}, {"flammable", 2}},
                         .form = Form::fence,
                         .tiles = {"default_wood.png"},
                         .selection = std::vector<Box>{{{-1.0 / 7, -0.5, -1.0 / 7}, {1.0 / 7, 0.5, 1.0 / 7}}},
                         .light_passes = true,
                         .ground = false,
                         .sounds = node_sound_wood_defaults()});
    // The selection box is a slab on the floor of the cell, from -0.5 to -0.4375, which makes it a
    // sixteenth of a node thick. The four tiles go from the straight rail through the curve and
    // the junction to the crossing, so their order matters.
    items.register_node("default:rail",
                        {.description = "Rail",
                         .image = "default_rail.png",
                         .groups = {{"bendy", 2}, {"dig_immediate", 2}, {"attached_node", 1}},
                         .form = Form::rail,
                         .tiles = {"default_rail.png", "default_rail_curved.png",
                                   "default_rail_t_junction.png", "default_rail_crossing.png"},
                         .selection = std::vector<Box>{{{-0.5, -0.5, -0.5}, {0.5, -0.4375, 0.5}}},
                         .light_passes = true,
                         .walkable = false,
                         .ground = false});
    // Climbing needs both flags here: `climbable` on, and `walkable` off so that a player can
    // enter the cell. Light passes but `sunlight_passes` is not set; for the grass rule one of the
    // two is enough.
    items.register_node("default:ladder",
                        {.description = "Ladder",
                         .image = "default_ladder.png",
                         .groups = {{"choppy", 2}, {"oddly_breakable_by_hand", 3}, {"flammable", 2}},
                         .form = Form::flat,
                         .tiles = {"default_ladder.png"},
                         .orientation = Orientation::wall_mounted,
                         .light_passes = true,
                         .walkable = false,
                         .climbable = true,
                         .ground = false,
                         .older_format = OlderFormat::wall_mounted,
                         .sounds = node_sound_wood_defaults()});
    // The tiles come in the order floor, ceiling, wall, while the boxes are named and start with
    // the ceiling. Each box touches the face that the torch hangs on or stands on: the ceiling box
    // reaches up to 0.5, the floor box down to -0.5, and the wall box starts at -0.5 on the first
    // axis.
    items.register_node(
        "default:torch",
        {.description = "Torch",
         .image = "default_torch_on_floor.png",
         .groups = {{"choppy", 2}, {"dig_immediate", 3}, {"flammable", 1}, {"attached_node", 1}, {"hot", 2}},
         .form = Form::torch,
         .tiles = {{"default_torch_on_floor_animated.png", 3.0},
                   {"default_torch_on_ceiling_animated.png", 3.0},
                   {"default_torch_animated.png", 3.0}},
         .mounted_selection = {.ceiling = {{-0.1, -0.1, -0.1}, {0.1, 0.5, 0.1}},
                               .floor = {{-0.1, -0.5, -0.1}, {0.1, 0.1, 0.1}},
                               .wall = {{-0.5, -0.3, -0.1}, {-0.2, 0.3, 0.1}}},
         .orientation = Orientation::wall_mounted,
         .light_passes = true,
         .sunlight_passes = true,
         .light = LIGHT_MAX - 1,
         .walkable = false,
         .ground = false,
         .older_format = OlderFormat::wall_mounted,
         .sounds = node_sound_defaults()});
}

// The cloud's only group keeps it out of the creative inventory; no group for digging is given.
void register_oddities(Items& items) {
    register_cubes(items, node_sound_defaults(),
                   {{"cloud", "Cloud", {"default_cloud.png"}, {{"not_in_creative_inventory", 1}}, unmarked}});

    // `flank` fills the first four of the cat's six faces, and the back and the front come last.
    // `along` is the rainbow picture turned by 90 degrees, for the top and bottom of the rainbow.
    const Tile flank = "default_nc_side.png", along = image::turn(90, "default_nc_rb.png");
    ItemDef cat{.description = "Nyan Cat",
                .groups = {{"cracky", 2}},
                .tiles = {flank, flank, flank, flank, "default_nc_back.png", "default_nc_front.png"},
                .orientation = Orientation::facing,
                .ground = false,
                .sounds = node_sound_defaults()};
    // The copy is taken before `older_format` is set on the cat, so the rainbow keeps the default
    // there. Moving that assignment above this line would give it to both. Groups, orientation and
    // sounds are meant to be shared, and a change to them belongs in `cat` above.
    ItemDef rainbow = cat;
    rainbow.description = "Nyan Cat Rainbow";
    rainbow.tiles = {along, along, "default_nc_rb.png"};
    cat.older_format = OlderFormat::facing;
    items.register_node("default:nyancat", cat);
    items.register_node("default:nyancat_rainbow", rainbow);
}

}  // namespace

// Each of these registers its own nodes before it amends them. A node added to one of the amending
// loops must therefore be registered in the same function or in one called earlier.
void register_nodes(Items& items) {
    register_rock(items);
    register_soil(items);
    register_wood(items);
    register_glass(items);
    register_fittings(items);
    register_oddities(items);
}

}  // namespace ostwyn::default_
