#pragma once

#include "engine/engine.h"

namespace ostwyn::item_drop {

/// Players pick up what lies at their feet, and dug nodes scatter their drops for them to gather.
class ItemDrop : public Package {
public:
    explicit ItemDrop(Engine& engine);
};

}  // namespace ostwyn::item_drop
