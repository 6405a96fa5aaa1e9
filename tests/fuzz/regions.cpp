// The input is a region file, read in both formats. It is also placed, unless that would call for new
// terrain.

#include <algorithm>

#include "mods/brannok/records.h"
#include "mods/brannok/region_files.h"
#include "tests/fuzz/playground.h"

namespace ostwyn {
namespace {

constexpr Pos origin{0, -16, 0};

bool is_quick_to_place(const std::vector<brannok::Record>& records) {
    return !records.empty() && std::ranges::all_of(records, [](const brannok::Record& record) {
        return Area::around({}, 12).contains(record.offset) ||
               !Area::around({}, world_limit + 100).contains(record.offset);
    });
}

void place(decltype(brannok::deserialize)& read, std::string_view text) {
    static Reused worlds;
    Playground& world = worlds.tidied();
    read(world.engine, origin, text);
    world.step();
}

}  // namespace

void try_input(std::string_view input) {
    if (is_quick_to_place(brannok::parse_lines(input))) place(brannok::deserialize, input);
    if (is_quick_to_place(brannok::parse_old_format(input))) place(brannok::deserialize_old, input);
}

}  // namespace ostwyn
