/*
 * Puts together the scenarios that need a host: one with camps, whose bots stay or come and go,
 * and one with explorers. Both build the host first, let a census read the world once a second
 * during the run, and print its report. host.stop() follows the report, so the figures are out
 * even if saving fails or errors were logged.
 */
#include "tools/load/scenarios.h"

#include <unistd.h>

#include <cstdio>

#include "engine/terrain/landscape.h"
#include "tools/load/camps.h"
#include "tools/load/census.h"
#include "tools/load/usage.h"

namespace ostwyn::load {
namespace {

/// So far apart that no two share any terrain.
constexpr double explorer_spacing = 500;
/// For the first player, in seconds.
constexpr int longest_wait = 60;
constexpr int memory_readings = 12;

void run_camps(const Settings& settings, bool come_and_go) {
    Host host(settings.host, {.bots = settings.camps * players_per_camp, .come_and_go = come_and_go});
    Camps camps(host.engine, settings.camps, settings.width);
    Census census(host);
    // Steps one second at a time until somebody is in, so that the warm-up is not spent on an
    // empty world. After the longest wait it goes on regardless.
    for (int waited = 0; waited < longest_wait && host.engine.players.connected().empty(); ++waited)
        host.run(1, [] {});
    host.run(settings.warm_up_seconds, [&] { camps.replenish_creatures(); });

    census.begin();
    int passed = 0;
    census.report(host.run(settings.seconds, [&] {
        camps.replenish_creatures();
        census.take({{"creatures", camps.creatures()},
                     {"burning furnaces", camps.burning_furnaces()},
                     {"flags", camps.flags()},
                     {"turrets", camps.turrets()}});
        // Spreads about 12 readings over the run: with 120 seconds, `passed * 12 % 120` is below
        // 12 at 10, 20 and so on up to 120. Runs of 12 seconds or less print every time.
        if (come_and_go && ++passed * memory_readings % settings.seconds < memory_readings)
            std::printf("After %4d s: %.0f MiB, %zu players, %zu entities, %zu blocks loaded\n", passed,
                        mebibytes(::getpid(), "VmRSS:"), host.engine.players.connected().size(),
                        host.engine.objects.entities().size(), host.engine.map.loaded_blocks().size());
    }));
    host.stop();
}

}  // namespace

void run_busy(const Settings& settings) {
    run_camps(settings, false);
}

void run_visitors(const Settings& settings) {
    run_camps(settings, true);
}

// No warm-up, for the first joins into a new world must not hold up a step either.
void run_explorers(const Settings& settings) {
    Host host(settings.host, {.bots = settings.explorers, .habit = Habit::explorer});
    int joined = 0;
    host.engine.players.on_first_join.add([&](const Player& player) {
        // The first starts at x = 500, the second at 1000, each above the highest ground so that
        // nobody begins inside it.
        player.set_position({explorer_spacing * ++joined, terrain::highest_ground + 20, 0});
    });
    Census census(host);
    census.report(host.run(settings.seconds, [&] { census.take(); }));
    host.stop();
}

}  // namespace ostwyn::load
