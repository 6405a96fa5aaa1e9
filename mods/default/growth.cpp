// What grows and withers by itself: saplings, cactus, papyrus and grass.

#include "mods/default/modules.h"
#include "mods/default/trees.h"

namespace ostwyn::default_ {
namespace {

// Counts the nodes of a column with its foot, so a plant of four gets no fifth.
constexpr int max_plant_height = 4;
constexpr int light_for_grass = 13;

/// `grow` is given the cells from `roots` below the sapling to 16 above and beside it.
void grow_sapling(Engine& engine, Pos pos, std::string_view what, int roots, auto grow) {
    // A sapling on anything outside the group `soil` is left standing, and a later firing asks
    // again. The test comes before the log line and the reading of cells, so a refused sapling
    // costs one lookup.
    if (engine.map.kind(pos.below()).group("soil") == 0) return;
    engine.log.action("A ", what, " grows into a tree at ", pos);
    // The box is 33 cells wide both ways. With `roots` 0 it is 17 high and starts at the sapling
    // itself; with 1 it is 18 high and takes in the cell below, which the jungle tree is given to
    // work on.
    VoxelBuffer cells = engine.map.read_voxels({pos + Pos{-16, -roots, -16}, pos + Pos{16, 16, 16}});
    grow(cells);
    engine.map.write_voxels(cells);
}

void register_saplings(Engine& engine) {
    // Captures the engine by reference and is itself copied into both actions, which run long
    // after this function has returned. The engine must therefore outlive its rules.
    const auto tree_seed = [&engine] { return engine.random.between(1, 100000); };
    engine.rules.add_periodic_action({
        .nodes = {"default:sapling"},
        .interval = 10,
        .chance = 50,
        .run =
            [&engine, tree_seed](const Firing& at) {
                grow_sapling(engine, at.pos, "sapling", 0, [&](VoxelBuffer& cells) {
                    // One sapling in four becomes an apple tree. This draw comes before the one
                    // for the seed, and swapping them would change which trees a given random
                    // sequence yields.
                    const bool is_apple_tree = engine.random.one_in(4);
                    grow_tree(engine.items, cells, at.pos, is_apple_tree, tree_seed());
                });
            },
    });
    engine.rules.add_periodic_action({
        .nodes = {"default:junglesapling"},
        .interval = 10,
        .chance = 50,
        .run =
            [&engine, tree_seed](const Firing& at) {
                grow_sapling(engine, at.pos, "jungle sapling", 1, [&](VoxelBuffer& cells) {
                    grow_jungletree(engine.items, cells, at.pos, tree_seed());
                });
            },
    });
}

// `foot` must be the lowest node of the plant, since the count only goes up. With two more of the
// same plant above the foot, `height` stops at 3 and the cell three above the foot is filled if it
// is air. With three more it stops at 4 and nothing is placed.
void grow_column(Map& map, Pos foot) {
    const std::string& plant = map.name(foot);
    int height = 1;
    while (height < max_plant_height && map.name(foot.above(height)) == plant) ++height;
    if (height < max_plant_height && map.name(foot.above(height)) == "air")
        map.set(foot.above(height), plant);
}

void register_columns(Rules& rules, Map& map) {
    rules.add_periodic_action({
        .nodes = {"default:cactus"},
        .neighbours = {"group:sand"},
        .interval = 50,
        .chance = 20,
        .run =
            [&map](const Firing& at) {
                // The neighbour that triggered the firing may be sand at the side, so the cell
                // below is asked for. This also lets only the foot grow: a higher cactus node
                // stands on cactus, which is not in the group `sand`.
                if (map.kind(at.pos.below()).group("sand") > 0) grow_column(map, at.pos);
            },
    });
    rules.add_periodic_action({
        .nodes = {"default:papyrus"},
        .neighbours = {"default:dirt", "default:dirt_with_grass"},
        .interval = 50,
        .chance = 20,
        .run =
            [&map](const Firing& at) {
                // As with cactus, a papyrus node standing on papyrus stops here, so the column is
                // measured from its foot.
                const std::string& bank = map.name(at.pos.below());
                if (bank != "default:dirt" && bank != "default:dirt_with_grass") return;
                // The search for water is centred on the bank under the plant, not on the plant.
                if (map.find_near(at.pos.below(), 3, {"group:water"})) grow_column(map, at.pos);
            },
    });
}

// Either light flag is enough, but a liquid kills grass even if light passes: water has
// `light_passes` set and still gives false.
bool lets_grass_live(const ItemDef& cover) {
    return (cover.light_passes || cover.sunlight_passes) && !cover.is_liquid();
}

void register_grass(Rules& rules, Map& map) {
    rules.add_periodic_action({
        .nodes = {"default:dirt"},
        .interval = 2,
        .chance = 200,
        .run =
            [&map](const Firing& at) {
                const ItemDef& cover = map.kind(at.pos.above());
                if (!cover.is_registered() || !lets_grass_live(cover)) return;
                // A cell whose light is unknown counts as dark, so dirt there stays dirt. Light 13
                // is enough and 12 is not.
                if (map.light(at.pos.above()).value_or(0) < light_for_grass) return;
                map.set(at.pos,
                        cover.name == "default:snow" ? "default:dirt_with_snow" : "default:dirt_with_grass");
            },
    });
    rules.add_periodic_action({
        .nodes = {"default:dirt_with_grass"},
        .interval = 2,
        .chance = 20,
        .run =
            [&map](const Firing& at) {
                const ItemDef& cover = map.kind(at.pos.above());
                // An ignored or unregistered cover says nothing about the light, so the grass
                // stays. Light itself is not asked for here: grass in the dark survives under a
                // cover that lets light through.
                if (cover.id != ignore_id && cover.is_registered() && !lets_grass_live(cover))
                    map.set(at.pos, "default:dirt");
            },
    });
}

}  // namespace

void register_growth(Engine& engine) {
    register_saplings(engine);
    register_columns(engine.rules, engine.map);
    register_grass(engine.rules, engine.map);
}

}  // namespace ostwyn::default_
