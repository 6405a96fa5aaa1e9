#pragma once

#include "mods/drosk/prototypes/prototypes.h"

namespace ostwyn::flying_duck {

/// The skarnel: a frail, low flyer that swoops on players.
class FlyingDuck : public Package {
public:
    FlyingDuck(Engine& engine, prototypes::MobFramework& framework, prototypes::Translation* translation);

    const prototypes::MobPrototype skarnel_prototype;
};

}  // namespace ostwyn::flying_duck
