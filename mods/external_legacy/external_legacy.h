#pragma once

#include "engine/engine.h"

namespace ostwyn::external_legacy {

/// Leads the items of two outside packages to the base items that replaced them.
class ExternalLegacy : public Package {
public:
    explicit ExternalLegacy(Engine& engine);
};

}  // namespace ostwyn::external_legacy
