#pragma once

#include "engine/engine.h"

namespace ostwyn::drosk_materials {

/// What the creatures leave behind, and what players make of it.
class DroskMaterials : public Package {
public:
    explicit DroskMaterials(Engine& engine);
};

}  // namespace ostwyn::drosk_materials
