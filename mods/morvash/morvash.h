#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::morvash {

/// The animals of the open land, horses to ride, the beehive, and the foods that come of them.
class Morvash : public creatures::Framework {
public:
    explicit Morvash(Engine& engine);
};

}  // namespace ostwyn::morvash
