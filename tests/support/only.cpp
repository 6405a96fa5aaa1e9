/*
 * Picks the named packages out of the full load order, whose sequence they keep.
 */
#include <algorithm>

#include "mods/load_order.h"
#include "tests/support/game_test.h"

namespace ostwyn {

std::vector<PackageEntry> only(const std::vector<std::string>& names) {
    std::vector<PackageEntry> chosen = load_order();
    std::erase_if(chosen,
                  [&](const PackageEntry& entry) { return std::ranges::count(names, entry.name()) == 0; });
    // An unknown name matches nothing: two names with one match give 1 against 2.
    if (chosen.size() != names.size())
        throw std::logic_error("not all of these are packages: " + join(names, ", "));
    return chosen;
}

}  // namespace ostwyn
