// A creature's step, and the decisions of a peaceful life. Once it is removed, the step goes no further.

#include <algorithm>

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::creatures {
namespace {

constexpr double decision_interval = 1;
/// A creature does not vanish with a player this near.
constexpr double watched_range = 10;
/// An npc turns to a player this near.
constexpr double greeting_range = 3;
constexpr int harmless_light = 4;
constexpr int clearing_height = 5;

/// What nobody could dig or build over, such as a flag, stands in a cleared column.
void clear_around(Map& map, const Items& items, Pos centre, const Clearing& clearing) {
    const Pos reach{clearing.radius, 0, clearing.radius};
    // A radius of 1 gives 3 by 3 columns. Air at foot level is put to takes like any other node,
    // so a column that is open below can still lose what hangs above it.
    for (const Pos foot : Area{centre - reach, centre + reach}) {
        if (!clearing.takes(map.name(foot))) continue;
        for (const Pos pos : Area{foot, foot.above(clearing_height - 1)})
            if (const KindId kind = map.cell(pos).kind; kind != air_id && items.can_be_changed(kind))
                map.remove(pos);
    }
}

}  // namespace

// Ageing, motion, clearing and falls happen in every step, even while a punch has the creature
// paused. Only the decisions wait, for the pause and then, unless it attacks, for a full second on
// timer_.
void Mob::on_step(double seconds) {
    if (is_banned()) return object.remove();
    lifetimer -= seconds;
    if (has_expired()) {
        engine.log.action("lifetimer expired, removed mob ", kind.name);
        return object.remove();
    }

    accelerate();
    if (const auto& clearing = kind.framework.variant.clearing)
        clear_around(engine.map, engine.items, cell_of(object.position()), *clearing);
    take_fall_damage();
    // The fall may have killed it, and a removed object must not be used any further.
    if (!object) return;

    if (pause_timer_ > 0) {
        pause_timer_ = std::max(pause_timer_ - seconds, 0.0);
        return;
    }
    timer_ += seconds;
    // During an attack timer_ is not reset here, as it then measures the time since the last
    // punch.
    if (state != State::attack) {
        if (timer_ < decision_interval) return;
        timer_ = 0;
    }
    decide(seconds);
}

// With a player near, lifetimer runs on below 0, and the creature goes in the first step in which
// nobody is within range and it is not attacking. The search for players comes last, so it is made
// only for creatures whose time is up.
bool Mob::has_expired() const {
    return lifetimer <= 0 && may_despawn() && state != State::attack && !player_within(watched_range);
}

Player Mob::player_within(double radius) const {
    const std::vector<Player> near = engine.objects.players_within(object.position(), radius);
    return near.empty() ? Player() : near.front();
}

void Mob::decide(double seconds) {
    if (!kind.sounds.random.empty() && percent(1)) engine.effects.play_on(object, {kind.sounds.random});
    suffer_environment(seconds);
    if (!object) return;

    // Following comes before the state: when follow returns true, neither standing, walking nor
    // fighting gets its turn.
    seek_target();
    if (follow()) return;
    switch (state) {
        case State::stand: return stand();
        case State::walk: return walk();
        case State::attack: return fight();
    }
}

void Mob::suffer_environment(double seconds) {
    env_damage_timer_ += seconds;
    // A peaceful creature comes here only once a second, so it can be hurt on each call. An
    // attacking one comes in every step and needs the timer to keep the damage to about once a
    // second.
    if (state == State::attack) {
        if (env_damage_timer_ <= decision_interval) return;
        env_damage_timer_ = 0;
    }
    const ItemDef& around = engine.map.kind(cell_of(object.position()));
    if (kind.light_damage != 0 && stands_in_daylight()) lose_hp(kind.light_damage);
    if (kind.water_damage != 0 && around.group("water") > 0) lose_hp(kind.water_damage);
    if (kind.lava_damage != 0 && around.group("lava") > 0) lose_hp(kind.lava_damage);
}

bool Mob::stands_in_daylight() const {
    const double time = engine.clock.time_of_day();
    // All the conditions must hold: above height 0, between 0.2 and 0.8 of the day, and a light of
    // at least 5. Where the map gives no light value, the place counts as dark.
    return object.position().y > 0 && time > 0.2 && time < 0.8 &&
           engine.map.light(cell_of(object.position())).value_or(0) > harmless_light;
}

/// True when following has taken the place of whatever else it would do.
bool Mob::follow() {
    if (kind.follow.empty() || !kind.view_range) return false;
    if (!following) {
        const std::vector<Player> players =
            engine.objects.players_within(object.position(), *kind.view_range);
        const auto seen = std::ranges::find_if(
            players, [&](const Player& player) { return distance_to(player) < *kind.view_range; });
        if (seen != players.end()) following = *seen;
    }

    // The wielded item is checked at each decision, so a player who puts it away is forgotten at
    // once.
    if (!following || following.wielded().name != kind.follow) {
        following = {};
        return false;
    }
    const double dist = distance_to(following);
    // At exactly view_range a player already followed is kept, though a new one must be nearer
    // than that to be chosen.
    if (dist > *kind.view_range) {
        following = {};
        v_start_ = false;
        return false;
    }

    face(following);
    if (dist > arms_reach)
        close_in({.speed = *kind.walk_velocity, .stuck_speed = 1.5, .jump_speed = 6, .pose = Pose::walk});
    else
        halt(Pose::stand);
    return true;
}

void Mob::stand() {
    if (engine.random.one_in(4)) {
        if (const Player near = kind.type == MobType::npc ? player_within(greeting_range) : Player())
            face(near);
        else
            turn_at_random();
    }
    // The turn comes first because set_velocity works along the current heading. If the creature
    // then sets off, it walks the way it has just turned.
    set_velocity(0);
    set_animation(Pose::stand);
    if (!percent(kind.walk_chance)) return;

    set_velocity(*kind.walk_velocity);
    state = State::walk;
    set_animation(Pose::walk);
}

void Mob::walk() {
    if (percent(30)) turn_at_random();
    // Judges the speed left over from the last decision, so it must stay ahead of set_velocity,
    // which keeps the upward speed of the jump.
    jump_if_stuck(/*stuck_speed=*/0.5, /*jump_speed=*/5);
    set_animation(Pose::walk);
    set_velocity(*kind.walk_velocity);
    // With 30 chances in 100 at each decision, a walk lasts a little over three seconds on
    // average.
    if (!percent(30)) return;

    set_velocity(0);
    state = State::stand;
    set_animation(Pose::stand);
}

}  // namespace ostwyn::creatures
