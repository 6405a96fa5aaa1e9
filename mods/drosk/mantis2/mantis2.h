#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::mantis2 {

/// A slower mantis with a skin and a strike of its own.
class Mantis2 : public creatures::Framework {
public:
    explicit Mantis2(Engine& engine);
};

}  // namespace ostwyn::mantis2
