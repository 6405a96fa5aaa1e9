/*
 * Parses the command line into EngineOptions, builds a headless game with the packages in load
 * order, and then serves standard input: a greeting first, then one reply for each line read. When
 * the input ends, the engine is stopped, which saves the world. A failed save or an exception ends
 * the program with status 1 and a message on standard error.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "mods/load_order.h"
#include "tools/driver/driver.h"

int main(int argc, char** argv) {
    using namespace ostwyn;

    EngineOptions options{.mods_folder = OSTWYN_MODS_FOLDER};
    std::vector<std::string> settings;
    CLI::App command_line(
        "Plays Ostwyn without a browser or a clock: one JSON request per line in, one reply out.");
    command_line.add_option("--world", options.world_folder, "The world's folder")->required();
    command_line.add_option("--mods", options.mods_folder, "Where the packages' folders are");
    command_line.add_option("--seed", options.seed, "The seed of a new world and of every random draw");
    command_line.add_flag("--flat", options.flat, "Make new terrain a plain under open sky");
    command_line.add_option("--set", settings, "Set a configuration key")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false)
        ->check([](const std::string& setting) {
            return setting.find('=') == std::string::npos ? "needs KEY=VALUE" : "";
        });
    CLI11_PARSE(command_line, argc, argv);

    options.random_seed = options.seed;
    for (const std::string& setting : settings) {
        // Splits at the first '=', so "a=b=c" sets "a" to "b=c". The check on --set has made sure
        // that there is one.
        const auto equals = setting.find('=');
        options.config.set(setting.substr(0, equals), setting.substr(equals + 1));
    }

    try {
        Headless game(std::move(options), load_order());
        Driver driver(game);
        std::cout << driver.greeting() << std::endl;
        // std::endl flushes each reply; a caller that waits for it before sending the next request
        // would otherwise hang.
        for (std::string line; std::getline(std::cin, line);) std::cout << driver.answer(line) << std::endl;
        if (game.engine.stop()) return 0;
        std::cerr << "The world could not be saved.\n";
    } catch (const std::exception& fault) {
        std::cerr << fault.what() << '\n';
    }
    return 1;
}
