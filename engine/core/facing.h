#pragma once

#include "engine/core/geometry.h"

// How nodes and objects are turned.
//
// A node's facing is its axis direction times 4 plus its rotation. The rotation turns the node about the
// vertical so that its +z side faces +z, +x, -z or -x. The axis direction then tips its top towards +y, +z,
// -z (about x), +x, -x or -y (about z).
namespace ostwyn {

inline constexpr int upside_down_facing = 20;

/// The rotation 0 to 3 that lies nearest to a direction.
int facing_of(Vec3 direction);

/// The horizontal way that a facing's rotation points: +z, +x, -z or -x.
Pos facing_direction(int facing);

/// A box of a node's shape as it lies in the cell at that facing.
Box turned_by_facing(const Box& box, int facing);

/// The param2 of a node mounted towards one of the `face_directions`: 0 ceiling, 1 floor, 2 to 5 the walls.
int mounting_of(Pos towards_support);
Pos mounting_direction(int mounting);

/// The way an object at this yaw faces: yaw 0 is +z, a quarter turn more is -x.
Vec3 yaw_direction(double yaw);
double yaw_of(Vec3 direction);

}  // namespace ostwyn
