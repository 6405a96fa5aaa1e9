#include "mods/support/mob_framework/movement.h"

#include <algorithm>

#include "mods/support/mob_framework/surroundings.h"

namespace ostwyn::mob_framework {
namespace {

/// A roaming creature goes in straight legs. The chances are for each leg.
struct Pattern {
    double leg_seconds, most_turn, pause_chance, hop_chance;
};

constexpr Pattern pattern_of(MovementPattern pattern) {
    if (pattern == MovementPattern::run_and_jump_low) return {4, pi / 2, 0, 0.4};
    if (pattern == MovementPattern::stop_and_go) return {3, pi, 0.5, 0};
    return {3, pi / 3, 0, 0};
}

/// Low enough that a hop and a stride together do not clear two nodes.
constexpr double hop_speed = 3;
constexpr double rising_speed = 1;
constexpr double recoil_speed = 4, recoil_duration = 0.25;
constexpr int deepest_safe_drop = 3;

}  // namespace

Movement::Movement(Engine& engine, const MobKind& kind, const Object& object)
    : map_(engine.map),
      random_(engine.random),
      kind_(kind),
      limits_(kind.prototype.movement),
      object_(object),
      media_(engine.items.kinds(kind.environment.media)) {}

void Movement::halt() {
    pace_ = climb_ = leg_seconds_ = 0;
}

void Movement::roam(const MobAnimation& animation, double seconds) {
    leg_seconds_ -= seconds;
    if (leg_seconds_ <= 0) begin_leg(animation);
    if (blocked_) turn(pi);

    if (limits_.canfly)
        keep_height();
    else
        watch_footing();
}

void Movement::pursue(Vec3 goal) {
    const Vec3 way = goal - middle_of(object_);
    heading_ = (limits_.canfly ? way : way.with_y(0)).normalized();
    pace_ = limits_.max_speed;
    acceleration_ = limits_.max_accel * limits_.follow_speedup;
    climb_ = leg_seconds_ = 0;
}

void Movement::face(Vec3 point) const {
    const Vec3 way = point - object_.position();
    if (way.horizontal_length() > 0) object_.set_yaw(yaw_of(way));
}

void Movement::recoil(Vec3 direction) {
    object_.set_velocity((direction.with_y(0).normalized() * recoil_speed).with_y(object_.velocity().y));
    recoil_seconds_ = recoil_duration;
}

void Movement::bear_weight() {
    if (limits_.canfly) return;
    afloat_ = map_.kind(feet_of(object_)).drowns;
    object_.set_acceleration(afloat_ ? Vec3{} : free_fall);
    if (afloat_) object_.set_velocity(object_.velocity().with_y(rising_speed));
}

void Movement::step(double seconds) {
    recoil_seconds_ -= seconds;
    if (recoil_seconds_ > 0) return;

    const Vec3 now = object_.velocity();
    blocked_ = now.horizontal_length() < speed_ * heading_.horizontal_length() / 2;
    speed_ = std::min(pace_, std::max(limits_.min_speed, speed_ + acceleration_ * seconds));
    const Vec3 wanted = heading_ * speed_;
    object_.set_velocity(limits_.canfly ? wanted.raised(climb_) : wanted.with_y(now.y));
}

void Movement::begin_leg(const MobAnimation& animation) {
    const Pattern pattern = pattern_of(limits_.pattern);
    leg_seconds_ = pattern.leg_seconds * number_between(random_, 0.5, 1.5);
    if (happens(random_, pattern.pause_chance)) {
        pace_ = 0;
        return;
    }

    const double easy =
        animation.basevelocity.value_or(limits_.max_speed) * number_between(random_, 0.4, 0.9);
    pace_ = std::clamp(easy, limits_.min_speed, limits_.max_speed);
    acceleration_ = number_between(random_, limits_.min_accel, limits_.max_accel);
    turn(pattern.most_turn);
    if (object_.velocity().y == 0 && happens(random_, pattern.hop_chance))
        object_.set_velocity(object_.velocity().with_y(hop_speed));
}

void Movement::turn(double most_radians) {
    object_.set_yaw(
        std::remainder(object_.yaw() + number_between(random_, -most_radians, most_radians), 2 * pi));
    heading_ = yaw_direction(object_.yaw());
}

void Movement::watch_footing() {
    if (pace_ == 0 || afloat_ || is_safe_ahead()) return;
    turn(pi);
    if (!is_safe_ahead()) halt();
}

bool Movement::is_safe_ahead() const {
    const Pos ahead = cell_of(feet_of(object_).centre() + heading_ * (object_.body().box.max.x + 1));
    for (int depth = 0; depth <= deepest_safe_drop + 1; ++depth) {
        const ItemDef& kind = map_.kind(ahead.below(depth));
        if (kind.drowns || kind.damage_per_second > 0) return false;
        if (kind.walkable) return true;
    }
    return false;
}

void Movement::keep_height() {
    const int lowest = kind_.environment.min_height_above_ground;
    const int highest = kind_.environment.max_height_above_ground;
    const Pos cell = cell_of(object_.position());
    int height = 1;
    while (height < highest && media_.contains(map_.cell(cell.below(height)).kind)) ++height;

    climb_ = height <= lowest || blocked_ ? rising_speed : height >= highest ? -rising_speed : 0;
}

}  // namespace ostwyn::mob_framework
