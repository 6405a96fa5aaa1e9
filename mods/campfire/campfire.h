#pragma once

#include "engine/engine.h"

namespace ostwyn::campfire {

/// A cooker made of three sticks. It works at a quarter of the furnace's pace, and burns even when idle.
class Campfire : public Package {
public:
    explicit Campfire(Engine& engine);
};

}  // namespace ostwyn::campfire
