#pragma once

#include <string>
#include <string_view>

#include "mods/brannok/limits.h"

namespace ostwyn::brannok {

struct RegionText {
    std::string text;
    std::int64_t lines = 0;
};

/// The box in the line format. Nothing when it is too large.
std::optional<RegionText> serialize(Engine& engine, Pos a, Pos b);

// These count the records that they place. Those of "ignore" or beyond the world's limits are passed over.
Count deserialize(Engine& engine, Pos origin, std::string_view text);
Count deserialize_old(Engine& engine, Pos origin, std::string_view text);

/// The path inside the world folder; nothing for a name that is not plain.
std::optional<std::string> region_file(std::string_view name);

}  // namespace ostwyn::brannok
