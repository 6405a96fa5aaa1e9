#pragma once

#include "mods/drosk/prototypes/prototypes.h"

namespace ostwyn::dragon {

/// A high flyer that hunts monsters, and leaves players alone until they strike it.
class Dragon : public Package {
public:
    Dragon(Engine& engine, prototypes::MobFramework& framework, prototypes::Translation* translation);

    const prototypes::MobPrototype dragon_prototype;
};

}  // namespace ostwyn::dragon
