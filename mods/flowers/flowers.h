#pragma once

#include "engine/engine.h"

namespace ostwyn::flowers {

/// Six flowers, strewn over the grass of new chunks.
class Flowers : public Package {
public:
    explicit Flowers(Engine& engine);
};

}  // namespace ostwyn::flowers
