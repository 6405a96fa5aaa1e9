#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::pumpking {

/// A fast, armoured giant of the dark, which daylight burns.
class Pumpking : public creatures::Framework {
public:
    explicit Pumpking(Engine& engine);
};

}  // namespace ostwyn::pumpking
