// How a creature moves. A vertical velocity of exactly 0 means that something holds it up.

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::creatures {
namespace {

constexpr double buoyancy = 1.5;
/// While it rises faster than this it is pushed forwards, which carries it onto a ledge or a bank.
constexpr double rising_speed = 0.1;
constexpr double forward_push = 2;
constexpr double harmless_fall = 5;

std::optional<FrameRange> frames_of(const MobAnimation& animation, Mob::Pose pose) {
    switch (pose) {
        case Mob::Pose::stand: return animation.stand;
        case Mob::Pose::walk: return animation.walk;
        case Mob::Pose::run: return animation.run;
        case Mob::Pose::punch: return animation.punch;
        case Mob::Pose::none: break;
    }
    return std::nullopt;
}

}  // namespace

// Keeps the vertical velocity, so that a change of speed or heading neither stops a fall nor
// cancels a jump set just before.
void Mob::set_velocity(double speed) const {
    object.set_velocity((forward() * speed).with_y(object.velocity().y));
}

// Remembers the pose only once it has really been played. If the definition lacks its frames or
// speed, the old animation runs on and the next call tries again.
void Mob::set_animation(Pose pose) {
    if (pose == pose_) return;
    const auto frames = frames_of(kind.animation, pose);
    const auto speed = pose == Pose::run ? kind.animation.speed_run : kind.animation.speed_normal;
    if (!frames || !speed) return;
    object.set_animation(*frames, *speed);
    pose_ = pose;
}

void Mob::face(const Object& other) const {
    const Vec3 away = object.position() - other.position();
    // Straight above or below the other there is no horizontal direction to take, so the heading
    // stays as it is.
    if (away.x != 0 || away.z != 0) object.set_yaw(yaw_of(away) + pi + quarter_turn());
}

void Mob::turn_at_random() const {
    object.set_yaw(object.yaw() + engine.random.between(-180, 180) * pi / 180);
}

void Mob::jump_if_stuck(double stuck_speed, double jump_speed) const {
    if (kind.jump && object.velocity().y == 0 && get_velocity() <= stuck_speed)
        object.set_velocity(object.velocity().with_y(jump_speed));
}

// The test for being stuck must come before set_velocity, because it reads the speed that is left
// from the previous call. Afterwards it would only see the speed just ordered.
void Mob::close_in(const Gait& gait) {
    if (v_start_) jump_if_stuck(gait.stuck_speed, gait.jump_speed);
    v_start_ = true;
    set_velocity(gait.speed);
    set_animation(gait.pose);
}

void Mob::halt(Pose pose) {
    v_start_ = false;
    set_velocity(0);
    set_animation(pose);
}

void Mob::accelerate() const {
    const bool afloat =
        kind.framework.variant.floats && engine.map.kind(cell_of(object.position())).group("water") > 0;
    // The acceleration is replaced as a whole in each step, so the push ends by itself once the
    // creature stops rising.
    const Vec3 push = object.velocity().y > rising_speed ? forward() * forward_push : Vec3{};
    object.set_acceleration(push.with_y(afloat ? buoyancy : free_fall.y));
}

// While it moves vertically old_y_ stays untouched, and so holds the height where the fall began.
// Resting at 20 and landing at 12 is a fall of 8 and costs 3 points. The first rest has nothing to
// compare with and costs nothing, and a climb gives a negative fall.
void Mob::take_fall_damage() {
    if (object.velocity().y != 0) return;
    const double height = object.position().y, fallen = old_y_.value_or(height) - height;
    old_y_ = height;
    if (fallen > harmless_fall) lose_hp(fallen - harmless_fall);
}

}  // namespace ostwyn::creatures
