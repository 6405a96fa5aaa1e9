#include "mods/load_order.h"

namespace ostwyn {

std::vector<PackageEntry> load_order() {
    return {};
}

}  // namespace ostwyn
