#pragma once

#include "mods/kithra/kithra/npc.h"

// How characters get about.
namespace ostwyn::kithra {

inline constexpr double MAX_SPEED = 5;

/// The yaw at which a character at the first position walks towards the second.
double get_face_direction(Vec3 from, Vec3 to);
Vec3 get_walk_velocity(double speed, double vertical_velocity, double yaw);
/// The pace at which to cover a distance: slower as the goal comes near.
double get_speed(double distance);

/// What a character does until its next action.
struct Stride {
    AnimationState state = KITHRA_ANIM_STAND;
    double speed = 0;
};

/// Stands still and lets gravity take hold.
void come_to_rest(const Object& body);
void face(const Object& body, Vec3 point);
/// Sets off at this speed in the direction that the body faces.
void walk_on(const Object& body, double speed);
/// Turns towards home, or steps into place once that is near.
Stride head_home(const Object& body, const Origin& origin);
/// Swims up in water, sinks gently near it, and falls elsewhere.
void swim_or_fall(const Map& map, const Object& body);

}  // namespace ostwyn::kithra
