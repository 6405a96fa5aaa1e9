#pragma once

#include "engine/engine.h"

// The package's own arrows. Only its entry calls these.
namespace ostwyn::throwing {

void register_plain_arrow(Engine& engine);
void register_fire_arrow(Engine& engine);

}  // namespace ostwyn::throwing
