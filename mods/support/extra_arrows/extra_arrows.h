#pragma once

#include "engine/engine.h"

namespace ostwyn::extra_arrows {

/// The teleport, dig and build arrows. They fly past creatures and act where they land; one that can do
/// nothing there is left lying.
class ExtraArrows : public Package {
public:
    explicit ExtraArrows(Engine& engine);
};

}  // namespace ostwyn::extra_arrows
