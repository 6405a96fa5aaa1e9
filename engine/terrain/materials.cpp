/*
 * Resolves the terrain's materials from their aliases, in an order that lets a missing kind of
 * ground take one already resolved.
 */
#include "engine/terrain/materials.h"

namespace ostwyn::terrain {

Materials::Materials(const Items& items) {
    // An alias that leads to something other than a node also counts as missing.
    const auto named = [&](std::string_view alias, KindId otherwise = air_id) {
        const ItemDef& kind = items.kind(alias);
        return kind.is_node() ? kind.id : otherwise;
    };
    stone = named("mapgen_stone");
    // Stone must be set before this. Without dirt and grass, dirt becomes stone and grass then
    // copies that stone.
    dirt = named("mapgen_dirt", stone);
    grass = named("mapgen_dirt_with_grass", dirt);
    sand = named("mapgen_sand", stone);
    gravel = named("mapgen_gravel", stone);
    desert_stone = named("mapgen_desert_stone", stone);
    desert_sand = named("mapgen_desert_sand", desert_stone);
    cobble = named("mapgen_cobble");
    water = named("mapgen_water_source");
    lava = named("mapgen_lava_source");
    tree = named("mapgen_tree");
    leaves = named("mapgen_leaves");
    apple = named("mapgen_apple", leaves);
    jungle_tree = named("mapgen_jungletree");
    jungle_leaves = named("mapgen_jungleleaves");
    jungle_grass = named("mapgen_junglegrass");
}

}  // namespace ostwyn::terrain
