#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::crocodile {

/// A slow biter of beaches and open water.
class Crocodile : public creatures::Framework {
public:
    explicit Crocodile(Engine& engine);
};

}  // namespace ostwyn::crocodile
