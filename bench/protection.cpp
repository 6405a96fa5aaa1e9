// A hundred protection queries on team land, against reading the box of each cell by cell.

#include "bench/bench.h"
#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::bench {
namespace {

constexpr int reach = 25, flags = 100, queries = 100;

bool finds_flag_plainly(const Map& map, const KindSet& flag_kinds, Pos centre) {
    int found = 0;
    for (const Pos pos : Area::around(centre, reach)) found += flag_kinds.contains(map.cell(pos).kind);
    return found > 0;
}

void protection_query(benchmark::State& state) {
    Game game;
    Engine& engine = game.engine;
    auto& ctf = engine.packages.get<ctf::Ctf>();
    ctf.team({.name = "red", .add_team = true});
    ctf.join(game.player.name(), "red");
    const Pos flag = cell_of(game.player.position());
    engine.actions.place(game.player, {flag.below(), flag}, ctf::flag_pole);
    // A query also goes through the records of the flags that are far away.
    for (int far = 1; far < flags; ++far) ctf.area.add_flag("red", flag + Pos{200 * far, 0, 0});

    std::vector<Pos> cells;
    const auto offset = [&] { return engine.random.between(-reach, reach); };
    while (cells.size() < queries) cells.push_back(flag + Pos{offset(), offset(), offset()});
    const KindSet flag_kinds = engine.items.kinds({"group:is_flag"});

    Race race(state);
    for (auto _ : state) {
        int refused = 0;
        race.plain([&] {
            for (const Pos pos : cells) refused += finds_flag_plainly(engine.map, flag_kinds, pos);
        });
        race.ours([&] {
            for (const Pos pos : cells) refused += engine.protection.is_protected(pos, "bob");
        });
        if (refused != 2 * queries) throw std::logic_error("the land is not protected");
    }
}

BENCHMARK(protection_query)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostwyn::bench
