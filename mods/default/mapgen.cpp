// What the terrain generator builds with, and the ores that it scatters.

#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

// Each name serves twice: `stone` makes the alias `mapgen_stone` for `default:stone`. A material
// whose node has another prefix can't be listed here, which is why the cobble stair gets its own
// line in `register_mapgen`.
constexpr std::string_view terrain_materials[] = {
    "stone",
    "tree",
    "leaves",
    "jungletree",
    "jungleleaves",
    "apple",
    "water_source",
    "dirt",
    "sand",
    "gravel",
    "clay",
    "lava_source",
    "cobble",
    "mossycobble",
    "dirt_with_grass",
    "junglegrass",
    "stone_with_coal",
    "stone_with_iron",
    "mese",
    "desert_sand",
    "desert_stone",
};

// One row of the ore tables. The rows are filled by position, so a new field belongs at the end,
// and a row that sets `param2` has to spell out `absheight` too.
struct Vein {
    std::string_view ore;
    /// There is one cluster to a cube of this edge.
    int spacing;
    int per_cluster, size;
    int lowest, highest;
    bool absheight = false;
    int param2 = 0;
};

// Heights that reach the edge of the world, for veins with no limit of their own on that side.
constexpr int bottom = -world_limit, top = world_limit;
// Lets a table row say `absheight` instead of a bare true; rows without it keep the field's false.
constexpr bool absheight = true;
// The `param2` of the water and lava veins; the sand vein among them keeps 0.
constexpr int spring = 128;

// clang-format off
constexpr Vein veins[] = {
    {"stone_with_coal",     8,  8, 3, bottom,    64},
    {"stone_with_coal",    24, 27, 6, bottom,     0, absheight},
    {"stone_with_iron",    12,  3, 2,    -15,     2},
    {"stone_with_iron",     9,  5, 3,    -63,   -16},
    {"stone_with_iron",     7,  5, 3, bottom,   -64, absheight},
    {"stone_with_iron",    24, 27, 6, bottom,   -64, absheight},
    {"stone_with_mese",    18,  3, 2,   -255,   -64, absheight},
    {"stone_with_mese",    14,  5, 3, bottom,  -256, absheight},
    {"mese",               36,  3, 2, bottom, -1024, absheight},
    {"stone_with_gold",    15,  3, 2,   -255,   -64, absheight},
    {"stone_with_gold",    13,  5, 3, bottom,  -256, absheight},
    {"stone_with_diamond", 17,  4, 3,   -255,  -128, absheight},
    {"stone_with_diamond", 15,  4, 3, bottom,  -256, absheight},
    {"stone_with_copper",  12,  4, 3,    -63,   -16},
    {"stone_with_copper",   9,  5, 3, bottom,   -64, absheight},
};

// Used in addition to `veins`, not in their place, and only when `mg_name` is `indev`.
constexpr Vein indev_veins[] = {
    {"water_source", 40,  8, 3,    100,  top, false, spring},
    {"lava_source",  50,  5, 2,  10000,  top, false, spring},
    {"sand",         20, 75, 5,    500,  top},
    {"water_source", 25,  8, 3, -10000,  -10, false, spring},
    {"lava_source",  35,  5, 2, bottom, -100, false, spring},
};
// clang-format on

constexpr Vein clay{"clay", 15, 64, 5, -10, 0};

// Scarcity is a volume, the cube of the spacing: coal with spacing 8 gets one cluster to 512
// cells. The product is an int, so with 32 bits a spacing above 1290 would overflow.
void add(Terrain& terrain, const Vein& vein, const char* host) {
    terrain.add_ore({.ore = concat("default:", vein.ore),
                     .host = host,
                     .scarcity = vein.spacing * vein.spacing * vein.spacing,
                     .per_cluster = vein.per_cluster,
                     .size = vein.size,
                     .lowest = vein.lowest,
                     .highest = vein.highest,
                     .absheight = vein.absheight,
                     .param2 = vein.param2});
}

}  // namespace

void register_mapgen(Engine& engine) {
    for (const std::string_view material : terrain_materials)
        engine.items.register_alias(concat("mapgen_", material), concat("default:", material));
    engine.items.register_alias("mapgen_stair_cobble", "stairs:stair_cobble");

    for (const Vein& vein : veins) add(engine.terrain, vein, "default:stone");
    if (engine.config.text("mg_name") == "indev")
        for (const Vein& vein : indev_veins) add(engine.terrain, vein, "default:stone");
    // Clay replaces sand where the other veins replace stone, so it is kept out of the tables.
    add(engine.terrain, clay, "default:sand");
}

}  // namespace ostwyn::default_
