#pragma once

#include "engine/engine.h"

namespace ostwyn::locked_sign {

/// The locked sign from which shops are made.
class LockedSign : public Package {
public:
    explicit LockedSign(Engine& engine);
};

}  // namespace ostwyn::locked_sign
