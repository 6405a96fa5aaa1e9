#pragma once

#include <cstddef>
#include <string_view>

namespace ostwyn {

/// The bytes of the character with which a text begins; 0 when it begins with none that is well formed.
std::size_t first_character_size(std::string_view text);

}  // namespace ostwyn
