#pragma once

#include "engine/engine.h"
#include "mods/doors/doors.h"

namespace ostwyn::screwdriver {

/// A tool that turns nodes which keep a facing, in one of four modes.
class Screwdriver : public Package {
public:
    Screwdriver(Engine& engine, const doors::Doors& doors);
};

}  // namespace ostwyn::screwdriver
