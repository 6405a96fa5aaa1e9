#pragma once

#include <benchmark/benchmark.h>

#include <ctime>

#include "engine/engine.h"
#include "mods/load_order.h"
#include "tests/support/temporary_folder.h"

namespace ostwyn::bench {

/// The game with every package, on natural terrain, with one player at the spawn point.
struct Game {
    Game() {
        engine.start(load_order());
        player = engine.players.join("ann");
        engine.step();
    }

    TemporaryFolder folder;
    Engine engine{{.world_folder = folder.path(), .mods_folder = OSTWYN_MODS_FOLDER}};
    Player player;
};

/// Sums up the processor time of two ways to do the same work, and reports both and their ratio as counters.
class Race {
public:
    explicit Race(benchmark::State& state) : state_(state) {}
    Race(const Race&) = delete;
    Race& operator=(const Race&) = delete;

    ~Race() {
        state_.counters["plain"] = {plain_, benchmark::Counter::kAvgIterations};
        state_.counters["ours"] = {ours_, benchmark::Counter::kAvgIterations};
        state_.counters["times_faster"] = plain_ / ours_;
    }

    void plain(auto work) { plain_ += seconds_for(work); }
    void ours(auto work) { ours_ += seconds_for(work); }

private:
    static double seconds_for(auto work) {
        const std::clock_t start = std::clock();
        work();
        return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }

    benchmark::State& state_;
    double plain_ = 0, ours_ = 0;
};

}  // namespace ostwyn::bench
