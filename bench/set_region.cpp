// The work of //set on 128 by 128 by 128 cells of natural terrain, against setting one cell after another.
// Both mend the light once, at the end.

#include "bench/bench.h"
#include "mods/brannok/regions.h"

namespace ostwyn::bench {
namespace {

/// Across the surface, and along no border of a block.
constexpr Area region{{-60, -60, -60}, {67, 67, 67}};

void set_region(benchmark::State& state, const char* name) {
    Race race(state);
    for (auto _ : state) {
        Game plain_game, our_game;
        Map &plain = plain_game.engine.map, &ours = our_game.engine.map;
        for (Map* map : {&plain, &ours}) {
            map->load(region);
            map->mend_light();
        }

        race.plain([&] {
            const Node node = plain.make_node(name);
            for (const Pos pos : region) plain.set(pos, node);
            plain.mend_light();
        });
        race.ours([&] {
            brannok::set(our_game.engine, region.min, region.max, name);
            ours.mend_light();
        });
        if (plain.read_voxels(region) != ours.read_voxels(region)) throw std::logic_error("the two differ");
    }
}

BENCHMARK_CAPTURE(set_region, stone, "default:stone")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(set_region, air, "air")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(set_region, glass, "default:glass")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(set_region, water, "default:water_source")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(set_region, lava, "default:lava_source")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostwyn::bench
