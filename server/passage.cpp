/*
 * Decides whether a body can move between two nearby positions by testing the body itself only at
 * the goal and letting a mere point search for a path at waist height. `has_passage` makes one
 * `Obstacles` from the start, so that both checks ignore the same boxes, and `finds_way` asks it
 * about the steps between lattice points. Nothing is kept between calls.
 */
#include "server/passage.h"

#include <algorithm>
#include <queue>
#include <unordered_set>

namespace ostwyn {
namespace {

/// A player's body less a margin, so that no rounding makes one who touches a node seem to be inside it.
constexpr Box trunk{{-0.25, 0.3, -0.25}, {0.25, 1.6, 0.25}};
constexpr double waist_height = 0.9;
/// Less than a body's width, so that the search finds every gap that a body fits through.
constexpr double stride = 0.5;
// Measured from the box that spans start and goal; lattice points further out are not tried.
constexpr double widest_detour = 1;
constexpr std::size_t most_tried_points = 600;

Box spanning(Vec3 a, Vec3 b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
            {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

// Clips the line one axis at a time, in fractions of its length: from x 0 to 2, a box from 0.5 to
// 1 leaves 0.25 to 0.5. It hits where the three axes have a part in common, and a touch counts.
bool line_hits(Vec3 from, Vec3 to, const Box& box) {
    double enters = 0, leaves = 1;
    for (Axis axis : {Axis::x, Axis::y, Axis::z}) {
        const double length = to[axis] - from[axis];
        // Would divide by zero below; such a line is between the two faces all along or nowhere.
        if (length == 0) {
            if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return false;
            continue;
        }
        const double at_min = (box.min[axis] - from[axis]) / length;
        const double at_max = (box.max[axis] - from[axis]) / length;
        enters = std::max(enters, std::min(at_min, at_max));
        leaves = std::min(leaves, std::max(at_min, at_max));
    }
    return enters <= leaves;
}

class Obstacles {
public:
    Obstacles(const Map& map, Vec3 start) : map_(map), stuck_(trunk.shifted(start)) {}

    bool overlap(const Box& body) const {
        return any_within(body, [&](const Box& box) { return box.overlaps(body); });
    }
    bool lie_between(Vec3 a, Vec3 b) const {
        return any_within(spanning(a, b), [&](const Box& box) { return line_hits(a, b, box); });
    }

private:
    bool any_within(const Box& bounds, auto matters) const {
        for (Pos pos : Area{cell_of(bounds.min), cell_of(bounds.max)}) {
            const Node node = map_.node(pos);
            // What is not loaded counts as a full cell, so it blocks the way.
            const bool is_loaded = node.kind().id != ignore_id;
            for (const Box& shape :
                 is_loaded ? collision_boxes(node.kind(), node.param2) : std::vector{full_cell})
                if (const Box box = shape.shifted(pos.centre()); matters(box) && !box.overlaps(stuck_))
                    return true;
        }
        return false;
    }

    const Map& map_;
    Box stuck_;
};

/// Searches a lattice of points, always going on from the one that is nearest to the goal.
bool finds_way(const Obstacles& obstacles, Vec3 start, Vec3 goal) {
    const Box bounds = spanning(start, goal);
    const auto point_at = [&](Pos strides) { return start + strides.centre() * stride; };

    using Candidate = std::pair<double, Pos>;
    // `std::greater` puts the smallest distance on top, where the default would put the largest.
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> open;
    std::unordered_set<Pos, PosHash> reached{Pos{}};
    open.emplace(distance(start, goal), Pos{});

    for (std::size_t tried = 0; !open.empty() && tried < most_tried_points; ++tried) {
        const auto [remaining, at] = open.top();
        open.pop();
        // The goal need not lie on the lattice, so within 1 it is tried directly. With the goal
        // 1.3 straight ahead, the start is too far, but the point at 0.5 leaves 0.8.
        if (remaining <= 2 * stride && !obstacles.lie_between(point_at(at), goal)) return true;
        for (Pos direction : face_directions) {
            const Pos next = at + direction;
            if (reached.contains(next) || bounds.distance_to(point_at(next)) > widest_detour) continue;
            if (obstacles.lie_between(point_at(at), point_at(next))) continue;
            // Marked only once a step to it is free, so a point blocked from one side can still be
            // reached from another.
            reached.insert(next);
            open.emplace(distance(point_at(next), goal), next);
        }
    }
    return false;
}

}  // namespace

bool has_passage(const Map& map, Vec3 from, Vec3 to) {
    const Obstacles obstacles(map, from);
    return !obstacles.overlap(trunk.shifted(to)) &&
           finds_way(obstacles, from.raised(waist_height), to.raised(waist_height));
}

}  // namespace ostwyn
