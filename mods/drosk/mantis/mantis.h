#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::mantis {

/// A giant mantis of the grasslands.
class Mantis : public creatures::Framework {
public:
    explicit Mantis(Engine& engine);
};

}  // namespace ostwyn::mantis
