#pragma once

#include "engine/engine.h"

namespace ostwyn::tessap {

/// Makes paper writable.
class Tessap : public Package {
public:
    explicit Tessap(Engine& engine);
};

}  // namespace ostwyn::tessap
