#pragma once

#include "mods/drosk/creatures/framework.h"
#include "mods/support/mob_framework/mob_framework.h"

namespace ostwyn::crocodile {

/// A slow biter of beaches and open water.
class Crocodile : public creatures::Framework {
public:
    /// The spawning package, where there is one, brings company to a lone crocodile.
    Crocodile(Engine& engine, mob_framework::MobFramework* spawning);
};

}  // namespace ostwyn::crocodile
