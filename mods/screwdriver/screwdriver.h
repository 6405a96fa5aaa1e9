#pragma once

#include "engine/engine.h"

namespace ostwyn::screwdriver {

/// A tool that turns nodes which keep a facing, in one of four modes.
class Screwdriver : public Package {
public:
    explicit Screwdriver(Engine& engine);
};

}  // namespace ostwyn::screwdriver
