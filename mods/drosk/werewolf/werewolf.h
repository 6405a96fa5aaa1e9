#pragma once

#include "mods/drosk/prototypes/prototypes.h"

namespace ostwyn::werewolf {

/// A strong hunter that comes out on the meadows after midnight.
class Werewolf : public Package {
public:
    Werewolf(Engine& engine, prototypes::MobFramework& framework, prototypes::Translation* translation);
};

}  // namespace ostwyn::werewolf
