#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::dahaka {

/// A rare giant of the sands. It carves a passage through whatever is in its way, and dies in water.
class Dahaka : public creatures::Framework {
public:
    explicit Dahaka(Engine& engine);
};

}  // namespace ostwyn::dahaka
