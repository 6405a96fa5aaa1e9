#pragma once

#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <numbers>

// The axes: y is up, and looking along +z, +x is to the right.
namespace ostwyn {

inline constexpr double pi = std::numbers::pi;

/// Cells exist from -world_limit to world_limit on every axis.
inline constexpr int world_limit = 31000;

enum class Axis { x, y, z };

struct Vec2 {
    double x = 0, y = 0;

    bool operator==(const Vec2&) const = default;
};

/// A point or a direction.
struct Vec3 {
    double x = 0, y = 0, z = 0;

    constexpr double& operator[](Axis axis) { return axis == Axis::x ? x : axis == Axis::y ? y : z; }
    constexpr double operator[](Axis axis) const { return axis == Axis::x ? x : axis == Axis::y ? y : z; }
    constexpr Vec3 operator+(Vec3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(Vec3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vec3 raised(double height) const { return {x, y + height, z}; }
    constexpr Vec3 with_y(double new_y) const { return {x, new_y, z}; }
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    double horizontal_length() const { return std::sqrt(x * x + z * z); }
    bool is_finite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    /// Of length 1; the zero vector stays as it is.
    Vec3 normalized() const;

    bool operator==(const Vec3&) const = default;
};

inline double distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

/// A cell of the map, or the way from one cell to another. Orders by x, then y, then z.
struct Pos {
    int x = 0, y = 0, z = 0;

    constexpr int& operator[](Axis axis) { return axis == Axis::x ? x : axis == Axis::y ? y : z; }
    constexpr int operator[](Axis axis) const { return axis == Axis::x ? x : axis == Axis::y ? y : z; }
    constexpr Pos operator+(Pos p) const { return {x + p.x, y + p.y, z + p.z}; }
    constexpr Pos operator-(Pos p) const { return {x - p.x, y - p.y, z - p.z}; }
    constexpr Pos operator*(int factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Pos above(int cells = 1) const { return {x, y + cells, z}; }
    constexpr Pos below(int cells = 1) const { return {x, y - cells, z}; }
    constexpr Vec3 centre() const {
        return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)};
    }

    auto operator<=>(const Pos&) const = default;
};

struct PosHash {
    std::size_t operator()(Pos p) const {
        return static_cast<std::size_t>(p.x) * 73856093U ^ static_cast<std::size_t>(p.y) * 19349663U ^
               static_cast<std::size_t>(p.z) * 83492791U;
    }
};

/// The ways to the six cells that share a face with a cell, in the order of a node's tiles.
inline constexpr Pos face_directions[] = {{0, 1, 0},  {0, -1, 0}, {1, 0, 0},
                                          {-1, 0, 0}, {0, 0, 1},  {0, 0, -1}};

/// The cell that holds a point: floor(v + 0.5). A point that is far out or not finite gives a cell outside
/// the world, from which it is still safe to count on.
Pos cell_of(Vec3 point);

/// A box of cells, both corners included. Iterating walks x outermost, then y, then z, each upwards.
struct Area {
    Pos min, max;

    /// The box with these opposite corners, in either order.
    static Area between(Pos a, Pos b);
    /// The cube that reaches `radius` cells from the centre along every axis.
    static constexpr Area around(Pos centre, int radius) {
        return {centre - Pos{radius, radius, radius}, centre + Pos{radius, radius, radius}};
    }

    constexpr bool contains(Pos p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    constexpr bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    constexpr Pos size() const { return max - min + Pos{1, 1, 1}; }
    constexpr std::int64_t volume() const {
        return empty() ? 0 : std::int64_t{size().x} * size().y * size().z;
    }
    constexpr Area shifted(Pos by) const { return {min + by, max + by}; }
    /// The cells that lie in both boxes; may be empty.
    Area overlap(const Area& other) const;
    /// The smallest box that holds both; an empty one adds nothing.
    Area joined(const Area& other) const;

    struct Iterator {
        Pos at, min, max;

        constexpr Pos operator*() const { return at; }
        constexpr bool operator==(const Iterator& other) const { return at == other.at; }
        constexpr Iterator& operator++() {
            if (++at.z <= max.z) return *this;
            at.z = min.z;
            if (++at.y <= max.y) return *this;
            at.y = min.y;
            ++at.x;
            return *this;
        }
    };
    constexpr Iterator begin() const { return empty() ? end() : Iterator{min, min, max}; }
    constexpr Iterator end() const { return {{max.x + 1, min.y, min.z}, min, max}; }

    bool operator==(const Area&) const = default;
};

inline constexpr Area whole_world = Area::around({}, world_limit);

/// A box of points, usually relative to an object's position or to the centre of a cell.
struct Box {
    Vec3 min, max;

    /// The cube that reaches `radius` from the origin along every axis.
    static constexpr Box cube(double radius) {
        return {{-radius, -radius, -radius}, {radius, radius, radius}};
    }

    constexpr Box shifted(Vec3 by) const { return {min + by, max + by}; }
    /// Boxes that only touch do not overlap.
    bool overlaps(const Box& other) const;
    /// 0 for a point inside.
    double distance_to(Vec3 point) const;

    bool operator==(const Box&) const = default;
};

inline constexpr Box full_cell = Box::cube(0.5);

}  // namespace ostwyn
