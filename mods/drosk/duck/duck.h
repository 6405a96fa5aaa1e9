#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::duck {

/// An angry duck of the grasslands, taller than a player.
class Duck : public creatures::Framework {
public:
    explicit Duck(Engine& engine);
};

}  // namespace ostwyn::duck
