#pragma once

#include "mods/support/mob_framework/mob_framework.h"

namespace ostwyn::darts {

/// The spider duck's web ball and the manticore's spine.
class Darts : public Package {
public:
    /// Without the framework, a dart ends as soon as it is activated.
    Darts(Engine& engine, const mob_framework::MobFramework* framework);
};

}  // namespace ostwyn::darts
