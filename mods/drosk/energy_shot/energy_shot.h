#pragma once

#include "engine/engine.h"

// What the two energy weapons have in common. This is no package of its own.
namespace ostwyn::energy_shot {

inline constexpr std::string_view globe = "drosk_materials:energy_globe";

/// Harms the objects around a projectile in turn, and removes those that it kills unless they are of its own
/// kind. It stops at the first player and gives false: the projectile must then change no node in this step.
[[nodiscard]] bool sweep(const Objects& objects, const Object& projectile);

}  // namespace ostwyn::energy_shot
