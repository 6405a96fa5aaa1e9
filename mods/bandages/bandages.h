#pragma once

#include "engine/engine.h"

namespace ostwyn::bandages {

/// Items with which one player heals another, though never fully.
class Bandages : public Package {
public:
    explicit Bandages(Engine& engine);
};

}  // namespace ostwyn::bandages
