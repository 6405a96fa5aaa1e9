#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::enderduck {

/// A towering duck that appears only in dim light.
class Enderduck : public creatures::Framework {
public:
    explicit Enderduck(Engine& engine);
};

}  // namespace ostwyn::enderduck
