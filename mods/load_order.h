#pragma once

#include <vector>

#include "engine/packages.h"

namespace ostwyn {

/// The game: every package, in the order in which they load.
std::vector<PackageEntry> load_order();

}  // namespace ostwyn
