// How a creature finds a target, and what it does to it.

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::creatures {
namespace {

constexpr double punch_interval = 1;
/// A search looks at every second node only, so a thin wall does not always hide a player.
constexpr double search_sight_step = 2;

MobType type_of(const Object& object) {
    const Mob* mob = object.entity<Mob>();
    // Whatever is not a Mob counts as an animal, players included, so a caller who cares must test
    // is_player first.
    return mob ? mob->kind.type : MobType::animal;
}

/// Holds at least the possible targets within the creature's view.
std::vector<Object> candidates(const MobKind& kind, Vec3 position) {
    const Objects& objects = kind.engine.objects;
    // While no kind of prey exists, only players can be targets, which spares a search through all
    // objects. The view range is present here, since seek_target returns early for the types that
    // may lack it.
    if (kind.framework.has_prey_kinds()) return objects.within(position, *kind.view_range);
    const std::vector<Player> players = objects.players_within(position, *kind.view_range);
    return {players.begin(), players.end()};
}

}  // namespace

void Mob::do_attack(const Object& target, double dist) {
    // A creature that is already fighting keeps its target.
    if (state == State::attack) return;
    state = State::attack;
    attack = {target, dist};
}

void Mob::seek_target() {
    if (state == State::attack || (kind.type != MobType::monster && kind.type != MobType::npc)) return;
    const std::vector<Object> around = candidates(kind, object.position());

    // With damage switched off this whole search is skipped, but the hunt for prey below still
    // runs.
    if (engine.config.is_yes("enable_damage"))
        for (const Object& other : around) {
            if (!other.is_player() && type_of(other) != MobType::badp) continue;
            if (distance_to(other) < *kind.view_range &&
                engine.map.line_of_sight(object.position().raised(1), other.position().raised(1),
                                         search_sight_step))
                return do_attack(other, distance_to(other));
        }

    // Comes second, so a player in sight is preferred to prey. Unlike the search above, it does
    // not ask for a line of sight.
    if (kind.type == MobType::monster && kind.attacks_monsters)
        for (const Object& other : around)
            if (is_prey(type_of(other))) return do_attack(other, distance_to(other));
}

void Mob::fight() {
    const bool is_dogfight = kind.attack_type == AttackType::dogfight;
    if (!attack.player) {
        if (is_dogfight) engine.log.print("stop attacking");
        return stop_attacking();
    }

    // A stare is measured from half a node above the creature to half a node below its target, so
    // on level ground the heights differ by 1.
    const double dist = is_dogfight
                            ? distance_to(attack.player)
                            : distance(attack.player.position().raised(-0.5), object.position().raised(0.5));
    // A kind without a view range gets 0 here and gives up a target at any distance above that.
    if (dist > kind.view_range.value_or(0) || attack.player.hp() <= 0) {
        state = State::stand;
        halt(Pose::stand);
        // A staring npc stands down but keeps its target on record.
        if (is_dogfight || kind.type != MobType::npc) attack = {};
        return;
    }

    // Must be stored before dogfight runs, which reads it to choose between chasing and punching.
    attack.dist = dist;
    face(attack.player);
    if (is_dogfight)
        dogfight();
    else
        set_velocity(0);
}

void Mob::dogfight() {
    if (*attack.dist > arms_reach)
        return close_in(
            {.speed = *kind.run_velocity, .stuck_speed = 0.5, .jump_speed = 5, .pose = Pose::run});

    halt(Pose::punch);
    if (timer_ <= punch_interval) return;
    // Reset before the strike, so an attempt that fails for want of a clear line also costs the
    // full interval.
    timer_ = 0;
    strike();
}

void Mob::strike() {
    const Vec3 from = object.position(), to = attack.player.position();
    // Sight is tested 1.5 nodes above both positions, so a low obstacle between them does not stop
    // the punch.
    if (!engine.map.line_of_sight(to.raised(1.5), from.raised(1.5))) return;

    engine.effects.play_on(object, {kind.sounds.attack});
    attack.player.punch({.puncher = object, .damage = {{"fleshy", kind.damage}}, .direction = to - from});
    if (attack.player.hp() < 1) stop_attacking();
}

// The target stays in the attack record until do_attack replaces it; only the state and the pose
// change.
void Mob::stop_attacking() {
    state = State::stand;
    set_animation(Pose::stand);
}

}  // namespace ostwyn::creatures
