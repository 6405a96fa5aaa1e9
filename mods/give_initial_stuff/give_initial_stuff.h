#pragma once

#include "engine/engine.h"

namespace ostwyn::give_initial_stuff {

/// Equips new players, when the key `give_initial_stuff` says so.
class GiveInitialStuff : public Package {
public:
    explicit GiveInitialStuff(Engine& engine);
};

}  // namespace ostwyn::give_initial_stuff
