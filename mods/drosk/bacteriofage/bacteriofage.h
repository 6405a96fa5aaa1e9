#pragma once

#include "mods/drosk/prototypes/prototypes.h"

namespace ostwyn::bacteriofage {

/// A tall, quick hunter of dark caves.
class Bacteriofage : public Package {
public:
    Bacteriofage(Engine& engine, prototypes::MobFramework& framework, prototypes::Translation* translation);
};

}  // namespace ostwyn::bacteriofage
