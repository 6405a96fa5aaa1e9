#pragma once

#include "engine/map/map.h"
#include "engine/map/map_reader.h"
#include "engine/objects/object.h"

namespace ostwyn {

/// Nodes per second, along each axis.
inline constexpr double max_speed = 200;

Vec3 limited_velocity(Vec3 velocity);

struct Motion {
    Vec3 position, velocity;
};

/// Moves a body for a time. Cells that are not loaded stop it like solid ones.
///
/// A collision leaves the box exactly on the face and the velocity on that axis exactly 0; under gravity
/// nothing else gives a vertical velocity of exactly 0. A box that already overlaps a node moves freely along
/// it and out of it, and is not ejected; feet that have sunk in sink no deeper. Stepping up needs no downward
/// collision.
Motion move_body(const Map& map, const Body& body, Motion from, Vec3 acceleration, double seconds);
/// The same through a reader, which then knows what the motion depended on.
Motion move_body(MapReader& map, const Body& body, Motion from, Vec3 acceleration, double seconds);

/// Whether a box overlaps what bodies collide with.
bool hits_nodes(const Map& map, const Box& box);

}  // namespace ostwyn
