#pragma once

#include "engine/engine.h"

namespace ostwyn::snow {

/// Snow on high ground, and bricks made of it.
class Snow : public Package {
public:
    explicit Snow(Engine& engine);
};

}  // namespace ostwyn::snow
