#include "server/movement_check.h"

#include <utility>

#include "engine/objects/motion.h"
#include "server/passage.h"

namespace ostwyn {
namespace {

// As `movement` in client/src/protocol.ts has them.
constexpr double walk_speed = 4.3, jump_speed = 8, gravity = 25, max_fall_speed = 50;

/// For clocks that run at slightly different rates.
constexpr double leeway = 1.1;
/// Moves may be held up for so long and then arrive together.
constexpr Seconds longest_delay = 5;
constexpr double highest_jump = 1.5;
/// A jump's time in the air, and some more in which the page may not know that the ground was dug away.
constexpr Seconds time_before_falling = 1.5;
/// A fall of one second covers more than this, so even a very slow page does within `longest_hang`.
constexpr double least_fall = 10;
constexpr Seconds longest_hang = longest_delay + time_before_falling;
/// Around the feet: whatever can be stood on within this, the player may just have jumped off.
constexpr Box foothold{{-0.35, -highest_jump, -0.35}, {0.35, 0.5, 0.35}};

bool is_wall(const ItemDef& kind) {
    return kind.walkable &&
           (kind.form == Form::cube || kind.form == Form::glass || kind.form == Form::leaves);
}

Vec3 within_limits(Vec3 velocity) {
    return {std::clamp(velocity.x, -walk_speed, walk_speed),
            std::clamp(velocity.y, -max_fall_speed, jump_speed),
            std::clamp(velocity.z, -walk_speed, walk_speed)};
}

}  // namespace

MovementCheck::MovementCheck(const Map& map, Player player, MayLack may_lack)
    : map_(map),
      player_(std::move(player)),
      may_lack_(std::move(may_lack)),
      walking_(walk_speed * leeway, longest_delay),
      rising_(jump_speed * leeway, longest_delay),
      falling_(max_fall_speed * leeway, longest_delay),
      takeoff_(player_.position()),
      takeoff_placement_(placement()) {}

void MovementCheck::move(std::uint32_t placement, Vec3 to, Vec3 velocity, Seconds now) {
    if (placement != this->placement() || player_.parent() || player_.is_dead()) return;

    const Vec3 from = player_.position();
    if (std::exchange(takeoff_placement_, placement) != placement) {
        takeoff_ = from;
        glided_ = 0;
    }
    if (to != from) {
        if (!is_in_time(to - from, now) || !has_passage(map_, from, to)) return put_back(from);
        if (is_flying(from, to)) return put_back(takeoff_);
    }
    player_.report_motion(to, within_limits(velocity));
}

void MovementCheck::watch(Seconds now) {
    const Vec3 position = player_.position();
    const bool has_moved_on = !mark_ || mark_->placement != player_.placement_revision() ||
                              position.y <= mark_->height - least_fall;
    if (has_moved_on || player_.parent() || player_.is_dead() || has_footing(position) ||
        may_wait_for_blocks()) {
        mark_ = Mark{now, position.y, player_.placement_revision()};
    } else if (now - mark_->time > longest_hang) {
        mark_.reset();
        takeoff_ = ground_below();
        if (takeoff_ != position) put_back(takeoff_);
    }
}

bool MovementCheck::is_in_time(Vec3 way, Seconds now) {
    return walking_.spend(way.horizontal_length(), now) &&
           (way.y > 0 ? rising_ : falling_).spend(std::abs(way.y), now);
}

bool MovementCheck::has_footing(Vec3 position) const {
    const Box near = foothold.shifted(position);
    for (Pos pos : Area{cell_of(near.min), cell_of(near.max).above()}) {
        const ItemDef& kind = map_.kind(pos);
        if (kind.climbable || kind.is_liquid()) return true;
        if (pos.y > near.max.y) continue;
        if (kind.walkable && !is_wall(map_.kind(pos.above()))) return true;
        const bool tops_block = block_of(pos) != block_of(pos.above());
        if (tops_block && may_lack_(block_of(pos))) return true;
    }
    return false;
}

// A page stands still inside a block that it lacks.
bool MovementCheck::may_wait_for_blocks() const {
    const Box body = player_body.box.shifted(player_.position());
    for (Pos block : blocks_of({cell_of(body.min), cell_of(body.max)}))
        if (may_lack_(block)) return true;
    return false;
}

Vec3 MovementCheck::ground_below() const {
    Motion sinking{player_.position(), {0, -1, 0}};
    while (sinking.velocity.y != 0 && !has_footing(sinking.position))
        sinking = move_body(map_, player_body, sinking, {}, 1);
    return sinking.position;
}

// No clock is asked here, for a page may stand still in the air for a while. The ground that the player has
// covered tells how long they have been falling at least.
bool MovementCheck::is_flying(Vec3 from, Vec3 to) {
    if (has_footing(to)) {
        mark_.reset();
        takeoff_ = to;
        glided_ = 0;
        return false;
    }
    // Some of the first move may have been on the ground.
    if (from != takeoff_) glided_ += (to - from).horizontal_length();
    const Seconds falling = std::max(0.0, glided_ / walk_speed - time_before_falling);
    const double fallen = std::min(gravity * falling, max_fall_speed) * falling / 2;
    return to.y > takeoff_.y + highest_jump - fallen;
}

void MovementCheck::put_back(Vec3 position) {
    player_.report_motion(position, {});
    ++refusals_;
    // The takeoff stands, or one could climb by being refused.
    takeoff_placement_ = placement();
    if (position == takeoff_) glided_ = 0;
}

}  // namespace ostwyn
