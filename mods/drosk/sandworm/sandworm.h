#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::sandworm {

/// A worm that eats its way through dunes.
class Sandworm : public creatures::Framework {
public:
    explicit Sandworm(Engine& engine);
};

}  // namespace ostwyn::sandworm
