#pragma once

#include "engine/engine.h"

namespace ostwyn::snowdrifts {

/// Snow blocks here and there on snowy ground, which are the only snow that players can gather.
class Snowdrifts : public Package {
public:
    explicit Snowdrifts(Engine& engine);
};

}  // namespace ostwyn::snowdrifts
