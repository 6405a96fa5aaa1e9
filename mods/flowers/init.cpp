/*
 * Registers a node for each flower in a table, then adds a callback that strews them over each
 * newly generated chunk. A surface pass proposes the columns, and a flower goes only where open
 * ground is found and is grass.
 */
#include "mods/flowers/flowers.h"

#include "mods/default/decoration.h"
#include "mods/default/plants.h"

namespace ostwyn::flowers {
namespace {

struct Flower {
    const char *name, *description;
};

constexpr Flower kinds[] = {
    {"tulip", "Tulip"},
    {"rose", "Rose"},
    {"dandelion_yellow", "Yellow Dandelion"},
    {"dandelion_white", "White Dandelion"},
    {"geranium", "Blue Geranium"},
    {"viola", "Viola"},
};

// The cube keeps the sign and favours high values: 0.5 gives 1.125, 1 gives 9, and anything below
// zero stays negative.
constexpr default_::SurfacePass flower_pass{436, 0.6, 16, [](double n) { return 9 * n * n * n; }, 456};

void register_nodes(Items& items) {
    for (const auto& [name, description] : kinds) {
        ItemDef flower = default_::plant(
            description, concat("flowers_", name, ".png"),
            {{"snappy", 3}, {"flammable", 2}, {"flower", 1}, {"flora", 1}, {"attached_node", 1}},
            {{-0.2, -0.5, -0.2}, {0.2, 0.25, 0.2}});
        flower.waving = flower.sunlight_passes = flower.replaceable = true;
        items.register_node(concat("flowers:", name), std::move(flower));
    }
}

void strew(const Terrain& terrain, Map& map, const NewChunk& chunk) {
    default_::run_surface_pass(terrain, chunk, flower_pass, [&](int x, int z, Random& random) {
        const auto ground = default_::find_open_ground(map, x, z);
        // Ground may be missing in a column, so it is tested before its name is read.
        if (ground && map.name(*ground) == "default:dirt_with_grass")
            map.set(ground->above(), concat("flowers:", random.pick(kinds).name));
    });
}

}  // namespace

Flowers::Flowers(Engine& engine) {
    register_nodes(engine.items);
    // The callback keeps a reference to the engine, which must outlive it.
    engine.terrain.on_generated.add(
        [&engine](const NewChunk& chunk) { strew(engine.terrain, engine.map, chunk); });
}

}  // namespace ostwyn::flowers
