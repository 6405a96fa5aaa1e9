#pragma once

#include <string_view>

#include "mods/brannok/limits.h"

// Shapes of one kind of node, drawn from a single position. Each counts its cells.
namespace ostwyn::brannok {

/// The length's sign gives the direction along the axis.
Count hollow_cylinder(Engine& engine, Pos start, Axis axis, std::int64_t length, int radius,
                      std::string_view name);
Count cylinder(Engine& engine, Pos start, Axis axis, std::int64_t length, int radius, std::string_view name);

/// A square ramp that climbs along +z as it winds inwards. `start` is its corner of highest x and y.
Count spiral(Engine& engine, Pos start, int size, std::string_view name);

}  // namespace ostwyn::brannok
