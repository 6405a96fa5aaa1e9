#pragma once

#include <string>
#include <string_view>

#include "mods/brannok/limits.h"

// Operations on the box between two corners, given in either order. Each loads the cells that it touches.
// Nodes travel with their metadata. Those that carry nodes from cell to cell refuse to touch a cell beyond
// the world's limits; the others pass over such cells.
namespace ostwyn::brannok {

/// Whether a node kind is registered under exactly this name. "ignore" is none: no cell can be set to it.
bool is_node_name(const Items& items, std::string_view name);
/// "stone" stands for "default:stone".
std::string completed_name(const Items& items, std::string_view name);

inline Area sort_pos(Pos a, Pos b) {
    return Area::between(a, b);
}
inline std::int64_t volume(Pos a, Pos b) {
    return sort_pos(a, b).volume();
}

// These count the cells of the box, unless they say otherwise.

Count set(Engine& engine, Pos a, Pos b, std::string_view name);
/// Completes both names, and counts the cells that it replaced.
Count replace(Engine& engine, Pos a, Pos b, std::string_view search, std::string_view replacement);
Count dig(Engine& engine, Pos a, Pos b);

Count copy(Engine& engine, Pos a, Pos b, Axis axis, std::int64_t amount);
Count move(Engine& engine, Pos a, Pos b, Axis axis, std::int64_t amount);
/// Lays copies end to end, towards lower coordinates for a negative count.
Count stack(Engine& engine, Pos a, Pos b, Axis axis, std::int64_t count);

/// Exchanges the two axes about the minimum corner. Where the sides differ, cells outside the box take part.
Count transpose(Engine& engine, Pos a, Pos b, Axis first, Axis second);
/// Counts the lower half of the box, with the middle layer.
Count flip(Engine& engine, Pos a, Pos b, Axis axis);
/// By a multiple of 90 degrees. The content keeps its minimum corner.
Count rotate(Engine& engine, Pos a, Pos b, Axis axis, int degrees);

}  // namespace ostwyn::brannok
