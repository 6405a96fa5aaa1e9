#pragma once

#include "engine/engine.h"

namespace ostwyn::fire {

/// A flame that gives light, hurts and burns out. It does not spread.
class Fire : public Package {
public:
    explicit Fire(Engine& engine);
};

}  // namespace ostwyn::fire
