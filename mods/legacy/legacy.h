#pragma once

#include "engine/engine.h"

namespace ostwyn::legacy {

/// Keeps the bare identifiers of older worlds and inventories loading.
class Legacy : public Package {
public:
    explicit Legacy(Engine& engine);
};

}  // namespace ostwyn::legacy
