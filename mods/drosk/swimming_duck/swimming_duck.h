#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::swimming_duck {

/// An angry duck that floats on open water.
class SwimmingDuck : public creatures::Framework {
public:
    explicit SwimmingDuck(Engine& engine);
};

}  // namespace ostwyn::swimming_duck
