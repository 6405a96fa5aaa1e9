/*
 * Binds each option to a field of `line`, so that a field keeps its initial value where its option
 * is not given. The result is either the filled `CommandLine` or an exit status, which the caller
 * tells apart by the variant's type.
 */
#include "server/program/command_line.h"

#include <CLI/CLI.hpp>

namespace ostwyn {

std::variant<CommandLine, int> read_command_line(int count, const char* const* arguments) {
    CommandLine line;
    CLI::App app("The Ostwyn server. Players join it with a browser.", "ostwyn");
    app.set_version_flag("--version", "ostwyn " OSTWYN_VERSION);
    // Has to precede the options, which copy these settings when they are added.
    app.option_defaults()->always_capture_default();
    app.add_option("--world", line.world, "The world's folder, made if it is not there");
    app.add_option("--seed", line.seed, "The seed of a new world's terrain; random if not given");
    app.add_option("--listen", line.listen, "The address to listen on; 0.0.0.0 lets other machines in");
    app.add_option("--port", line.port, "The port to listen on; 0 takes a free one");
    app.add_option("--view-range", line.view_range, "How far players see, in blocks of 16 nodes")
        ->check(CLI::Range(2, 16));
    app.add_option("--mods", line.mods, "The folder of the packages' media and settings")
        ->check(CLI::ExistingDirectory);
    app.add_option("--client", line.client, "The folder of the built client")->check(CLI::ExistingDirectory);
    try {
        app.parse(count, arguments);
    } catch (const CLI::ParseError& outcome) {
        // Help and version arrive here as well, since CLI11 throws for them too; `exit` prints
        // what is due.
        return app.exit(outcome);
    }
    return line;
}

}  // namespace ostwyn
