#pragma once

#include "mods/drosk/prototypes/prototypes.h"

namespace ostwyn::spiderduck {

/// A cave dweller that snares its prey with web balls, and burns in the sun.
class Spiderduck : public Package {
public:
    Spiderduck(Engine& engine, prototypes::MobFramework& framework, prototypes::Translation* translation);
};

}  // namespace ostwyn::spiderduck
