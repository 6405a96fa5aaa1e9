#pragma once

#include "mods/drosk/prototypes/prototypes.h"

namespace ostwyn::pumpboom {

/// The pumpkin king's follower, which runs at a player and blows up.
class Pumpboom : public Package {
public:
    Pumpboom(Engine& engine, prototypes::MobFramework& framework, prototypes::Translation* translation);
};

}  // namespace ostwyn::pumpboom
