/*
 * Picks one creature's enemy, decides when the enemy is given up, and carries out blows, shots and
 * the final explosion. An enemy comes in through look_for_enemy or provoke, and both go through
 * take_on, which resets the state of the fight. The owner calls pass first, which may drop the
 * enemy or remove the creature itself, and calls attack only if both are still there. The Move
 * that attack returns tells the owner how to walk and which animation to show. Blows and shots
 * share one rest timer.
 */
#include "mods/support/mob_framework/fight.h"

#include <algorithm>

#include "mods/support/mob_framework/surroundings.h"

namespace ostwyn::mob_framework {
namespace {

/// A creature with darts sees as far as they carry.
constexpr double least_sight_range = 12;
/// An enemy gets away at this multiple of the sight range, or by staying out of sight for so long.
constexpr double escape_factor = 2, escape_seconds = 8;
/// Gives the enemy a moment before the first attack.
constexpr double wind_up_seconds = 1;
/// Fine enough not to see through the corner of a wall.
constexpr double sight_step = 0.25;
/// A dart hits what has its position within a node, and a player's is at the feet.
constexpr double aim_height = 0.6;
constexpr double blast_hear_distance = 48;

// Kinds are compared by address, so creatures of one kind are allies even without a faction.
// Otherwise one shared faction is enough.
bool are_allies(const MobPrototype& one, const MobPrototype& other) {
    const auto& factions = one.factions.member;
    return &one == &other || std::ranges::find_first_of(factions, other.factions.member) != factions.end();
}

}  // namespace

void play(Effects& effects, const Object& source, const MobSound& sound) {
    effects.play_at(source.position(), {sound.name, sound.gain}, sound.max_hear_distance);
}

Fight::Fight(Engine& engine, const MobFramework& framework, Truce& truce, const MobPrototype& prototype,
             const Object& object)
    : engine_(engine),
      framework_(framework),
      truce_(truce),
      prototype_(prototype),
      combat_(prototype.combat),
      object_(object) {}

// An enemy already taken on is kept, even if another comes nearer. The creature does not pick
// itself, since it is an ally of its own kind.
void Fight::look_for_enemy(bool keeps_truce) {
    if (enemy_) return;
    const Vec3 here = object_.position();
    Object nearest;
    for (const Object& other : engine_.objects.within(here, sight_range())) {
        const bool is_nearer =
            !nearest || distance(other.position(), here) < distance(nearest.position(), here);
        // The line of sight is traced last, and only for a fit enemy nearer than the best so far.
        if (is_nearer && would_attack(other, keeps_truce) && sees(other)) nearest = other;
    }
    if (nearest) take_on(nearest, keeps_truce);
}

// This may replace the present enemy. Passing false means that a truce does not end a fight the
// other side began.
void Fight::provoke(const Object& attacker) {
    if (may_fight(attacker) && happens(engine_.random, combat_.angryness)) take_on(attacker, false);
}

void Fight::pass(double seconds) {
    rest_seconds_ -= seconds;
    // The fuse comes before the enemy check, so once lit it burns down even if the enemy has got
    // away.
    if (fuse_seconds_ && (*fuse_seconds_ -= seconds) <= 0) return blow_up();
    if (!enemy_) return;

    seconds_unseen_ = sees(enemy_) ? 0 : seconds_unseen_ + seconds;
    // With a sight range of 12, the enemy escapes beyond 24 nodes, or after more than 8 seconds
    // out of sight.
    const bool has_escaped = seconds_unseen_ > escape_seconds ||
                             distance(enemy_.position(), object_.position()) > escape_factor * sight_range();
    const bool is_spared = ends_with_truce_ && enemy_.is_player() && truce_.covers(enemy_.as_player());
    if (has_escaped || is_spared || !may_fight(enemy_)) enemy_ = {};
}

// Needs an enemy, which it does not check.
Fight::Move Fight::attack() {
    if (seconds_unseen_ > 0) return Move::close_in;
    const double gap = box_of(enemy_).distance_to(object_.position());
    const bool is_rested = rest_seconds_ <= 0;

    // Lighting the fuse does not use up the turn, so the creature can still strike or shoot while
    // it burns.
    if (combat_.self_destruct && !fuse_seconds_ && gap <= combat_.self_destruct->range)
        fuse_seconds_ = combat_.self_destruct->delay;

    if (gap <= combat_.melee.range) {
        // Within reach the move is a strike even while it rests, so that the owner does not take
        // it for an approach.
        if (is_rested) strike();
        return Move::strike;
    }
    // Between shots this fails, and the creature closes in until it has rested.
    if (combat_.distance && is_rested && gap >= combat_.distance->min_range &&
        gap <= combat_.distance->range) {
        shoot();
        return Move::shoot;
    }
    return Move::close_in;
}

double Fight::sight_range() const {
    return std::max(least_sight_range, combat_.distance ? combat_.distance->range : 0);
}

bool Fight::sees(const Object& other) const {
    return engine_.map.line_of_sight(middle_of(object_), middle_of(other), sight_step);
}

bool Fight::may_fight(const Object& other) const {
    if (!other || other.hp() == 0) return false;
    if (other.is_player()) return engine_.config.is_yes("enable_damage");
    const MobPrototype* fellow = framework_.find_prototype(other.kind());
    // Anything that is neither player nor creature needs fleshy armour to count as an enemy.
    return fellow != nullptr ? !are_allies(prototype_, *fellow) : rating(other.armour(), "fleshy") > 0;
}

bool Fight::would_attack(const Object& other, bool keeps_truce) const {
    if (other.is_player())
        return combat_.starts_attack && may_fight(other) &&
               !(keeps_truce && truce_.covers(other.as_player()));
    // Among creatures, it goes only for kinds that start attacks themselves. Others become enemies
    // only by provoking it.
    if (!combat_.attack_hostile_mobs) return false;
    const MobPrototype* fellow = framework_.find_prototype(other.kind());
    return fellow != nullptr && fellow->combat.starts_attack && may_fight(other);
}

void Fight::take_on(const Object& other, bool ends_with_truce) {
    // Only a fresh fight has the wind-up. Changing enemies halfway leaves the rest timer as it
    // was.
    if (!enemy_) rest_seconds_ = wind_up_seconds;
    enemy_ = other;
    ends_with_truce_ = ends_with_truce;
    seconds_unseen_ = 0;
}

void Fight::strike() {
    rest_seconds_ = combat_.melee.speed;
    const double amount = engine_.random.between(1, combat_.melee.maxdamage);
    Damage damage;
    // Each group gets the full amount, which is not shared out among them.
    for (const std::string& group : combat_.melee.weapon_damage_groups) damage[group] = amount;
    if (damage.empty()) damage["fleshy"] = amount;

    play(engine_.effects, object_, prototype_.sound.melee);
    enemy_.punch({.puncher = object_,
                  .damage = damage,
                  .direction = (enemy_.position() - object_.position()).normalized()});
}

void Fight::shoot() {
    rest_seconds_ = combat_.distance->speed;
    const Vec3 from = middle_of(object_);
    const Object launched = engine_.objects.spawn(combat_.distance->attack, from);
    Dart* dart = launched.entity<Dart>();
    if (dart == nullptr) return;

    const Vec3 way = enemy_.position().raised(aim_height) - from;
    const double flight_seconds = way.length() / dart->velocity();
    dart->owner = object_;
    // Gravity pulls the dart down by g * t * t / 2 during the flight, and an extra upward speed of
    // g * t / 2 makes up for just that. At speed 10 over 10 level nodes, t is 1, so a gravity of 8
    // adds 4 upwards. The aim is where the enemy stands now, not where it is heading.
    launched.set_velocity((way.normalized() * dart->velocity()).raised(dart->gravity() * flight_seconds / 2));
    launched.set_acceleration({0, -dart->gravity(), 0});
}

// Reached only through a lit fuse, which attack sets only if self_destruct is there.
void Fight::blow_up() {
    const MobPrototype::SelfDestruct& blast = *combat_.self_destruct;
    const Vec3 centre = object_.position();
    // It goes first, so that its own blast does not count as killing it.
    object_.remove();
    engine_.effects.play_at(centre, {"mob_explosion"}, blast_hear_distance);
    framework_.do_area_damage(centre, object_, {{"fleshy", blast.damage}}, blast.range);

    // The reach is rounded up to whole nodes and the distance test then cuts the cube to a ball. A
    // range of 2.5 searches 3 nodes each way but leaves out a centre 3 nodes off.
    const int reach = static_cast<int>(std::ceil(blast.node_damage_range));
    for (const Pos pos : Area::around(cell_of(centre), reach))
        if (distance(pos.centre(), centre) <= blast.node_damage_range &&
            engine_.items.can_be_changed(engine_.map.cell(pos).kind) &&
            !engine_.protection.is_protected(pos, ""))
            engine_.actions.dig(pos);
}

}  // namespace ostwyn::mob_framework
