#include "mods/brannok/shapes.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace ostwyn::brannok {
namespace {

/// Neighbouring cells of a layer, as offsets on the two axes across the cylinder.
struct Row {
    int b, first_a, last_a;

    auto operator<=>(const Row&) const = default;
};

/// The cells of a circle, by the midpoint walk over one eighth of it.
std::set<Row> ring(int radius) {
    std::set<Row> cells;
    for (int u = 0, v = radius, d = -radius; u <= v; ++u) {
        for (const int near : {u, -u})
            for (const int far : {v, -v}) cells.insert({{far, near, near}, {near, far, far}});
        d += 2 * u + 1;
        if (d >= 0) {
            --v;
            d -= 2 * v;
        }
    }
    return cells;
}

/// Each row reaches from the ring's first cell in it to the last.
std::set<Row> disc(int radius) {
    std::set<Row> rows;
    for (const Row& cell : ring(radius))
        if (rows.empty() || rows.rbegin()->b != cell.b) rows.insert({cell.b, cell.first_a, -cell.first_a});
    return rows;
}

Count extrude(Map& map, std::set<Row> (*layer)(int), Pos start, Axis axis, std::int64_t length, int radius,
              std::string_view name) {
    if (length == 0) return 0;
    if (std::abs(length) > max_length || radius > max_length) return Refusal::too_large;
    const Axis a = axis == Axis::x ? Axis::y : Axis::x, b = axis == Axis::z ? Axis::y : Axis::z;

    std::vector<Area> slabs;
    std::int64_t cells = 0;
    for (const Row& row : layer(radius)) {
        Pos from, to;
        from[a] = row.first_a;
        to[a] = row.last_a;
        from[b] = to[b] = row.b;
        to[axis] = static_cast<int>(length > 0 ? length - 1 : length + 1);
        cells += slabs.emplace_back(Area::between(start + from, start + to)).volume();
    }

    const Node node = map.make_node(name).with_param2(0);
    if (is_too_heavy(node.kind(), cells) || !load_within_limit(map, slabs)) return Refusal::too_large;
    for (const Area& slab : slabs) map.fill(slab, node);
    return cells;
}

/// The number of a cell on the path that starts with 1 at the centre and turns towards -y, +x, +y and -x.
int spiral_index(int x, int y) {
    const int lap = std::max(std::abs(x), std::abs(y));
    // Counted from the lap's corner of highest x and y.
    const int at_corner = 4 * lap * lap + 1, from_corner = 2 * lap - x - y;
    return y >= x ? at_corner + from_corner : at_corner - from_corner;
}

/// For each row and column, the number of cells that come after it on the path.
std::vector<std::vector<int>> spiralt(int size) {
    const int centre_row = (size - 1) / 2, centre_column = size / 2;
    std::vector grid(size, std::vector<int>(size));
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            grid[row][column] = size * size - spiral_index(row - centre_row, column - centre_column);
    return grid;
}

}  // namespace

Count hollow_cylinder(Engine& engine, Pos start, Axis axis, std::int64_t length, int radius,
                      std::string_view name) {
    return extrude(engine.map, ring, start, axis, length, radius, name);
}

Count cylinder(Engine& engine, Pos start, Axis axis, std::int64_t length, int radius, std::string_view name) {
    return extrude(engine.map, disc, start, axis, length, radius, name);
}

Count spiral(Engine& engine, Pos start, int size, std::string_view name) {
    const std::int64_t cells = std::int64_t{size} * size;
    if (cells > max_length) return Refusal::too_large;

    const Node node = engine.map.make_node(name).with_param2(0);
    const Pos low = start - Pos{size - 1, size - 1, 0};
    const auto grid = spiralt(size);
    std::vector<PlacedNode> ramp;
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            ramp.push_back({low + Pos{row, column, grid[row][column]}, node});
    return place_within_limit(engine.map, ramp) ? Count(cells) : Count(Refusal::too_large);
}

}  // namespace ostwyn::brannok
