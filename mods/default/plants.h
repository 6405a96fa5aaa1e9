#pragma once

#include <string>

#include "engine/items/definition.h"

namespace ostwyn::default_ {

/// The selection box of grass and other low plants.
inline constexpr Box tuft_box{{-0.5, -0.5, -0.5}, {0.5, -0.3125, 0.5}};

/// Two crossed sprites that bodies and light pass through, shown by the same image in the inventory.
ItemDef plant(std::string description, const std::string& picture, Groups groups, const Box& selection);

}  // namespace ostwyn::default_
