// Each line is typed into the chat: by bob if it begins with ">", at the console if with "#", else by ann.

#include "mods/kithra/kithra/kithra.h"
#include "tests/fuzz/playground.h"

namespace ostwyn {

void try_input(std::string_view input) {
    static Reused worlds;
    Playground& world = worlds.tidied();
    world.engine.packages.get<kithra::Kithra>().spawn("kithra:deco_npc", {{0, 1.5, 0}}, "Tom", "bob");

    for (const std::string& line : split(input, "\n")) {
        if (const auto typed = after_prefix(line, "#"))
            world.engine.platform_commands.run_from_console(*typed, [](const std::string&) {});
        else
            world.say(line.starts_with('>') ? world.bob : world.ann, after_prefix(line, ">").value_or(line));
    }
    world.step();
}

}  // namespace ostwyn
