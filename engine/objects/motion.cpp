#include "engine/objects/motion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostwyn {
namespace {

constexpr Axis axes[] = {Axis::x, Axis::y, Axis::z};

/// Faces nearer than this touch, whatever rounding has made of them.
constexpr double touching = 1e-7;
/// A longer way is taken in several strides, so that the body follows its line and meets one stair at a time.
constexpr double max_stride = 0.4;
/// How far a node's shape may stick out of its cell.
constexpr double max_overhang = 0.5;
/// Feet that have sunk in no deeper than this glide over the seams of the floor.
constexpr double max_gliding_depth = 0.125;
/// Stands in for the vertical speed at the top of a jump, since exactly 0 tells of a collision.
constexpr double least_speed = 1e-9;

Box grown(const Box& box, double by) {
    return {box.min - Vec3{by, by, by}, box.max + Vec3{by, by, by}};
}

bool overlap_along(Axis axis, const Box& a, const Box& b) {
    return a.max[axis] > b.min[axis] + touching && a.min[axis] < b.max[axis] - touching;
}

/// Whether one would meet the other if it moved far enough along the axis, forwards or backwards.
bool in_line(Axis along, const Box& a, const Box& b) {
    return std::ranges::all_of(axes, [&](Axis axis) { return axis == along || overlap_along(axis, a, b); });
}

bool fills_cell(const ItemDef& kind) {
    return kind.id == ignore_id || (kind.walkable && kind.form == Form::cube);
}

std::vector<Box> obstacles_in(MapReader& map, const Box& region) {
    std::vector<Box> found;
    const auto consider = [&](const Box& shape, Pos pos) {
        const Box placed = shape.shifted(pos.centre());
        if (placed.overlaps(region)) found.push_back(placed);
    };
    const Box searched = grown(region, max_overhang);
    for (const Pos pos : Area{cell_of(searched.min), cell_of(searched.max)}) {
        const Cell cell = map.cell(pos);
        if (cell.kind == air_id) continue;
        const ItemDef& kind = map.kind_of(cell);
        if (fills_cell(kind))
            consider(full_cell, pos);
        else if (kind.walkable)
            for (const Box& shape : collision_boxes(kind, cell.param2)) consider(shape, pos);
    }
    return found;
}

/// One short move of a body, an axis at a time, among the obstacles that it can reach.
class Stride {
public:
    Stride(MapReader& map, const Body& body, Vec3 from, Vec3 way)
        : body_(body), position_(from), highest_ledge_(box_at(from).min.y + body.step_height) {
        Box region = box_at(from);
        for (const Axis axis : axes) (way[axis] < 0 ? region.min : region.max)[axis] += way[axis];
        if (way.x != 0 || way.z != 0) region.max.y += body.step_height;
        obstacles_ = obstacles_in(map, grown(region, touching));
    }

    Vec3 position() const { return position_; }

    /// False when the body is stopped.
    bool advance(Axis axis, double way) {
        if (way == 0) return true;
        if (axis == Axis::y && way < 0 && sunk_depth(position_) > 0) return false;

        const Box* obstacle = first_obstacle(position_, axis, way);
        if (obstacle != nullptr && axis != Axis::y && step_up(axis, way, *obstacle))
            obstacle = first_obstacle(position_, axis, way);

        if (obstacle == nullptr)
            position_[axis] += way;
        else if (way > 0)
            position_[axis] = obstacle->min[axis] - body_.box.max[axis];
        else
            position_[axis] = obstacle->max[axis] - body_.box.min[axis];
        return obstacle == nullptr;
    }

private:
    Box box_at(Vec3 position) const { return body_.box.shifted(position); }

    /// How deep the lower half of the body is in what it stands on.
    double sunk_depth(Vec3 position) const {
        const Box box = box_at(position);
        const double middle = (box.min.y + box.max.y) / 2;
        double depth = 0;
        for (const Box& obstacle : obstacles_)
            if (obstacle.max.y <= middle && in_line(Axis::y, box, obstacle) &&
                overlap_along(Axis::y, box, obstacle))
                depth = std::max(depth, obstacle.max.y - box.min.y);
        return depth;
    }

    /// Negative for an obstacle that the box overlaps already or has behind it.
    static double gap_to(const Box& obstacle, const Box& box, Axis axis, double way) {
        return way > 0 ? obstacle.min[axis] - box.max[axis] : box.min[axis] - obstacle.max[axis];
    }

    /// The nearest in the way, and of several as near the highest; null when the way is free.
    const Box* first_obstacle(Vec3 from, Axis axis, double way) const {
        Box box = box_at(from);
        if (axis != Axis::y)
            if (const double depth = sunk_depth(from); depth <= max_gliding_depth) box.min.y += depth;

        const Box* first = nullptr;
        double nearest = std::abs(way);
        for (const Box& obstacle : obstacles_) {
            const double gap = gap_to(obstacle, box, axis, way);
            if (gap < -touching || !in_line(axis, box, obstacle)) continue;
            const bool as_near = first != nullptr && std::abs(gap - nearest) <= touching;
            if (as_near ? obstacle.max.y > first->max.y : gap < nearest) {
                first = &obstacle;
                nearest = gap;
            }
        }
        return first;
    }

    /// Lifts the body to the top of the ledge, if that is low enough and there is room to go on.
    bool step_up(Axis axis, double way, const Box& ledge) {
        if (body_.step_height <= 0 || ledge.max.y > highest_ledge_ + touching) return false;
        const Vec3 lifted = position_.with_y(ledge.max.y - body_.box.min.y);
        if (first_obstacle(position_, Axis::y, lifted.y - position_.y - touching) != nullptr) return false;

        const Box box = box_at(lifted);
        const Box* next = first_obstacle(lifted, axis, way);
        if (next != nullptr && gap_to(*next, box, axis, way) <= gap_to(ledge, box, axis, way) + touching)
            return false;
        position_ = lifted;
        return true;
    }

    const Body& body_;
    Vec3 position_;
    double highest_ledge_;
    std::vector<Box> obstacles_;
};

/// Most bodies stand on a full cube most of the time, which one look at the map can tell.
bool stands_on_cube(MapReader& map, const Box& box) {
    const Pos below = cell_of(((box.min + box.max) * 0.5).with_y(box.min.y - 0.5));
    return std::abs(below.y + 0.5 - box.min.y) <= touching && fills_cell(map.kind(below));
}

}  // namespace

Vec3 limited_velocity(Vec3 velocity) {
    for (const Axis axis : axes) velocity[axis] = std::clamp(velocity[axis], -max_speed, max_speed);
    return velocity;
}

Motion move_body(const Map& map, const Body& body, Motion from, Vec3 acceleration, double seconds) {
    MapReader reader(map);
    return move_body(reader, body, from, acceleration, seconds);
}

Motion move_body(MapReader& map, const Body& body, Motion from, Vec3 acceleration, double seconds) {
    Motion to{from.position, limited_velocity(from.velocity + acceleration * seconds)};
    const Vec3 way = (limited_velocity(from.velocity) + to.velocity) * (seconds / 2);
    if (to.velocity.y == 0 && acceleration.y != 0) to.velocity.y = std::copysign(least_speed, acceleration.y);

    if (!body.collides) return {from.position + way, to.velocity};
    if (way.x == 0 && way.z == 0 && way.y < 0 && stands_on_cube(map, body.box.shifted(from.position)))
        return {from.position, to.velocity.with_y(0)};

    const int strides = static_cast<int>(std::ceil(way.length() / max_stride));
    Vec3 part = way * (1.0 / std::max(strides, 1));
    for (int i = 0; i < strides && part != Vec3{}; ++i) {
        Stride stride(map, body, to.position, part);
        for (const Axis axis : {Axis::y, Axis::x, Axis::z})
            if (!stride.advance(axis, part[axis])) part[axis] = to.velocity[axis] = 0;
        to.position = stride.position();
    }
    return to;
}

bool hits_nodes(const Map& map, const Box& box) {
    MapReader reader(map);
    return !obstacles_in(reader, grown(box, -touching)).empty();
}

}  // namespace ostwyn
