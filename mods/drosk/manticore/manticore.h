#pragma once

#include "mods/drosk/prototypes/prototypes.h"

namespace ostwyn::manticore {

/// A beast of open meadows that shoots spines as it closes in.
class Manticore : public Package {
public:
    Manticore(Engine& engine, prototypes::MobFramework& framework, prototypes::Translation* translation);
};

}  // namespace ostwyn::manticore
