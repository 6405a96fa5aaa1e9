/*
 * Reads the command line into one Settings object and runs the scenario that it names. Each
 * scenario is a subcommand whose callback runs within parse(), once the options are set, so its
 * exceptions arrive at the handlers below. The ranges are checked before anything starts.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "tools/load/scenarios.h"

int main(int count, char** arguments) {
    using namespace ostwyn::load;
    Settings settings;
    CLI::App app("Puts a server of its own under load, over loopback, and prints what that costs.",
                 "ostwyn-load");
    // Both this and the next line go before the options and subcommands, which take over these
    // defaults when they are added. The fallthrough allows options after the name too, as in `busy
    // --seconds 60`.
    app.option_defaults()->always_capture_default();
    app.require_subcommand(1)->fallthrough();
    // At least 1, because scenarios divide by it.
    app.add_option("--seconds", settings.seconds, "The game time to measure")->check(CLI::Range(1, 14400));
    app.add_option("--warm-up", settings.warm_up_seconds, "The game time before that, in the camps")
        ->check(CLI::Range(0, 600));
    app.add_flag("--hurried", settings.host.hurried, "Step without waiting for the clock");
    app.add_option("--camps", settings.camps,
                   "Each has 2 players, 20 creatures, 5 furnaces, a flag and a turret")
        ->check(CLI::Range(1, 200));
    app.add_option("--width", settings.width, "The edge of the camps' square, in nodes")
        ->check(CLI::Range(64, 4096));
    app.add_option("--explorers", settings.explorers, "How many run into new terrain")
        ->check(CLI::Range(1, 50));
    app.add_option("--seed", settings.host.seed, "The seed of the terrain");
    app.add_option("--view-range", settings.host.view_range, "In blocks")->check(CLI::Range(2, 16));

    const auto add_scenario = [&](const char* name, void (*run)(const Settings&), const char* description) {
        // `run` is copied, for the parameter is gone when the callback is called; `settings` is a
        // reference, to see the parsed values.
        app.add_subcommand(name, description)->callback([&settings, run] { run(settings); });
    };
    add_scenario("busy", run_busy, "Players walk, dig and chat in their camps");
    add_scenario("visitors", run_visitors, "The same, but the players come and go");
    add_scenario("explorers", run_explorers, "Players run into new terrain");
    add_scenario("idle", run_idle, "The server starts, and nobody comes");

    // Lines appear as they are printed, even when the output goes to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        app.parse(count, arguments);
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& outcome) {
        // Asking for help also ends up here, and exit() then gives 0. This handler must precede
        // the general one, which would catch the same exceptions.
        return app.exit(outcome);
    } catch (const std::exception& fault) {
        std::cerr << "ostwyn-load: " << fault.what() << '\n';
        return EXIT_FAILURE;
    }
}
