#pragma once

#include "mods/support/mob_framework/mob_framework.h"

namespace ostwyn::mob_framework {

/// Walks, swims or flies one creature. Each of `halt`, `roam` and `pursue` holds until the next is called.
class Movement {
public:
    Movement(Engine& engine, const MobKind& kind, const Object& object);

    void halt();
    /// Follows the creature's pattern for so many more seconds, at speeds that suit the animation.
    void roam(const MobAnimation& animation, double seconds);
    void pursue(Vec3 goal);
    void face(Vec3 point) const;
    /// Throws the creature back for a moment.
    void recoil(Vec3 direction);

    /// Lets a walker fall, or float where it is in a liquid.
    void bear_weight();
    void step(double seconds);

    /// The speed that it is getting up to.
    double pace() const { return pace_; }

private:
    void begin_leg(const MobAnimation& animation);
    void turn(double most_radians);
    void watch_footing();
    bool is_safe_ahead() const;
    void keep_height();

    const Map& map_;
    Random& random_;
    const MobKind& kind_;
    const MobPrototype::Movement& limits_;
    const Object& object_;
    KindSet media_;

    /// Of length 1, and level unless it is a flyer's in a chase.
    Vec3 heading_{0, 0, 1};
    double speed_ = 0, pace_ = 0, acceleration_ = 0;
    /// A flyer's vertical speed while it roams.
    double climb_ = 0;
    double leg_seconds_ = 0, recoil_seconds_ = 0;
    bool blocked_ = false, afloat_ = false;
};

}  // namespace ostwyn::mob_framework
