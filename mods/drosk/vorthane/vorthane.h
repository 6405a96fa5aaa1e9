#pragma once

#include "engine/engine.h"

namespace ostwyn::vorthane {

/// A weapon whose slow beam tunnels on until it meets stone, and bursts there.
class Vorthane : public Package {
public:
    explicit Vorthane(Engine& engine);
};

}  // namespace ostwyn::vorthane
