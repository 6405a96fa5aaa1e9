/*
 * Turns distances and headings into motion for the characters' bodies; head_home turns or places
 * the body and returns a Stride, and walking at that speed is left to the caller.
 */
#include "mods/kithra/kithra/motion.h"

#include <algorithm>

namespace ostwyn::kithra {

double get_face_direction(Vec3 from, Vec3 to) {
    return yaw_of(to - from);
}

Vec3 get_walk_velocity(double speed, double vertical_velocity, double yaw) {
    // Keeps the vertical part even at speed 0, so a standing body goes on falling.
    return (speed > 0 ? yaw_direction(yaw) * speed : Vec3{}).with_y(vertical_velocity);
}

double get_speed(double distance) {
    // 4 nodes give a speed of 2; from 10 nodes on it stays at 5.
    return std::min(distance / 2, MAX_SPEED);
}

void come_to_rest(const Object& body) {
    body.set_velocity({});
    body.set_acceleration(free_fall);
}

void face(const Object& body, Vec3 point) {
    body.set_yaw(get_face_direction(body.position(), point));
}

void walk_on(const Object& body, double speed) {
    body.set_velocity(get_walk_velocity(speed, body.velocity().y, body.yaw()));
}

Stride head_home(const Object& body, const Origin& origin) {
    if (body.position() == origin.pos) return {};
    body.set_acceleration(free_fall);
    // Beyond one node it walks; nearer, it is put exactly in place, which is what the equality
    // test above looks for next time.
    if (const double way = distance(body.position(), origin.pos); way > 1) {
        face(body, origin.pos);
        return {KITHRA_ANIM_WALK, get_speed(way)};
    }
    body.set_position(origin.pos);
    body.set_yaw(origin.yaw);
    return {};
}

void swim_or_fall(const Map& map, const Object& body) {
    const Pos cell = cell_of(body.position());
    if (map.name(cell).starts_with("default:water")) {
        body.set_acceleration({0, -4, 0});
        // Set anew on each call: against an acceleration of -4, the upward speed of 3 lasts only
        // 0.75 seconds.
        body.set_velocity(body.velocity().with_y(3));
    } else {
        body.set_acceleration(map.find_near(cell, 2, {"group:water"}) ? Vec3{0, -1, 0} : free_fall);
    }
}

}  // namespace ostwyn::kithra
