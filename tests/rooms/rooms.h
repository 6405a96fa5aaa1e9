#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ostwyn::rooms {

/// One target of the build, as cmake/rooms.cmake writes it. Paths are relative to the top of the checkout.
struct Target {
    std::string name;
    /// Where its headers lie; a file belongs to the target with the longest folder that holds it.
    std::vector<std::string> folders;
    std::vector<std::string> sources;
    /// All that it links, and of those what it passes on to whoever links it.
    std::vector<std::string> links, passes;
    /// For a game package, its name in `ostwyn_package`.
    std::string package;
    /// False for code that packages share, which the game does not load.
    bool loaded = true;
    /// The CMakeLists.txt that makes it.
    std::string made;
    /// For a game package, the targets of the packages that its CALLS names.
    std::vector<std::string> calls;
    /// An executable, which no target can link.
    bool program = false;
};

/// Reads the lines "key<TAB>value", where each "target" line starts the next target.
std::vector<Target> read_targets(std::string_view table);

/// One sentence for each include of a header whose target the including file's target does not link, with why
/// it may not or what may be done instead; for each project header included in angle brackets; for each link
/// against the rooms, with the line that makes it; for targets that link each other; for each file of code
/// that the build or the format check passes over by its extension; for each folder of code in mods/ that no
/// package builds; and for each package that mods/load_order.cpp does not load, or loads before a package
/// that it calls.
std::vector<std::string> faults(const std::filesystem::path& root, const std::vector<Target>& targets);

}  // namespace ostwyn::rooms
