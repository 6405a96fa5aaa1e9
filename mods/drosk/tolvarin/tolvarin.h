#pragma once

#include "engine/engine.h"

namespace ostwyn::tolvarin {

/// A weapon whose fast disc cuts a layer through everything for ten seconds.
class Tolvarin : public Package {
public:
    explicit Tolvarin(Engine& engine);
};

}  // namespace ostwyn::tolvarin
