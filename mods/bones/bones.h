#pragma once

#include "engine/engine.h"

namespace ostwyn::bones {

/// The dead leave their belongings in a node, which is theirs alone until the share time has passed.
class Bones : public Package {
public:
    explicit Bones(Engine& engine);
};

}  // namespace ostwyn::bones
