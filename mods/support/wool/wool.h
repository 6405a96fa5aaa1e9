#pragma once

#include "engine/engine.h"

namespace ostwyn::wool {

/// Wool in the nine colours of the beds. White comes from sheep and string; the rest is dyed.
class Wool : public Package {
public:
    explicit Wool(Engine& engine);
};

}  // namespace ostwyn::wool
