/*
 * Runs one creature from waking to removal. on_step is the clock: once a second the creature ages,
 * suffers its surroundings and looks for enemies, and every fifth step it decides what to do. A
 * decision goes to the fight while there is an enemy, and otherwise to the current state, which is
 * drawn by chance. The fight says what to do, movement_ carries it out, and animate shows it. Age,
 * harm or a burnt-down fuse can remove the object on the way, so live_a_second and decide test it
 * before they go on.
 */
#include "mods/support/mob_framework/mob.h"

#include <algorithm>

#include "mods/support/mob_framework/surroundings.h"

namespace ostwyn::mob_framework {
namespace {

// Decisions fall on beats 0, 5, 10 and 15. The steps of a second must stay a multiple of those of
// a decision, or the gaps become uneven while decision_seconds stays fixed.
constexpr int steps_per_second = 20, steps_per_decision = 5;
constexpr double decision_seconds = steps_per_decision * step_seconds;
constexpr double frames_per_second = 25;
/// How long a new creature stays in its first state, at most.
constexpr double waking_seconds = 3;
// Counted in calls of live_a_second, so ten minutes.
constexpr int wild_lifetime = 600;
/// Whatever its own reach, it comes this near to its enemy, who can then hit back.
constexpr double fighting_distance = 2.5;
constexpr int full_sunlight = 15, sunburn_per_second = 2;

}  // namespace

// The first state is taken at once, so a prototype needs at least one.
Mob::Mob(Engine& engine, const MobFramework& framework, Truce& truce, const MobKind& kind)
    : engine_(engine),
      prototype_(kind.prototype),
      movement_(engine, kind, object),
      fight_(engine, framework, truce, prototype_, object),
      state_(&prototype_.states.front()) {}

void Mob::on_activate(std::string_view saved, double /*seconds_stored*/) {
    if (prototype_.combat.starts_attack && engine_.config.is_yes("only_peaceful_mobs"))
        return object.remove();

    // A new creature or unreadable text gives an empty table, and each field then falls back to
    // its default. Health is kept at 1 or more, so that none wakes up dead.
    const Value table = deserialize(saved).value_or(Value());
    life_ = {.wild = table["wild"].flag().value_or(false),
             .hurt_by_player = table["hurt_by_player"].flag().value_or(false),
             .age = std::clamp(table["age"].whole().value_or(0), 0, wild_lifetime)};
    object.set_hp(std::max(1, table["hp"].whole().value_or(object.hp())));
    object.set_armour(prototype_.generic.armor_groups);

    // Creatures that wake together think on different steps.
    beat_ = engine_.random.between(0, steps_per_second - 1);
    state_seconds_ = number_between(engine_.random, 1, waking_seconds);
    animate(state_->animation, state_->animation);
    movement_.bear_weight();
}

std::string Mob::saved_state() const {
    // The keys must match those that on_activate reads.
    return serialize(Value::Table{{"hp", object.hp()},
                                  {"wild", life_.wild},
                                  {"hurt_by_player", life_.hurt_by_player},
                                  {"age", life_.age}});
}

void Mob::on_deactivate() {
    // One that came with a new chunk has not lived yet, and is stored until somebody comes by.
    if (is_passing_through() && life_.age > 1) object.remove();
}

void Mob::on_step(double seconds) {
    beat_ = (beat_ + 1) % steps_per_second;
    if (beat_ == 0) live_a_second();
    // On beat 0 the second is lived first, so an enemy just found is dealt with in the same step.
    if (object && beat_ % steps_per_decision == 0) decide();
    movement_.step(seconds);
}

void Mob::on_punch(const Punch& punch) {
    // Noted before the health is looked at, so that a player's killing blow counts too.
    if (punch.puncher.is_player()) life_.hurt_by_player = true;
    if (object.hp() > 0) {
        movement_.recoil(punch.direction);
        return fight_.provoke(punch.puncher);
    }

    play(engine_.effects, object, prototype_.sound.die);
    // What creatures do to each other would litter the world.
    if (punch.puncher.entity<Mob>() != nullptr && !life_.hurt_by_player) return;
    for (const std::string& stack_text : prototype_.generic.kill_result)
        engine_.dropped_items.spawn(middle_of(object), ItemStack::parse(stack_text));
}

void Mob::live_a_second() {
    // The age stops at the limit, so the test below is repeated each second until no player is
    // near.
    life_.age = std::min(life_.age + 1, wild_lifetime);
    if (life_.age == wild_lifetime && is_passing_through() &&
        !is_player_within(engine_.objects, object.position(), unnoticed_distance))
        return object.remove();

    suffer_surroundings();
    if (!object) return;
    make_random_sound();
    fight_.look_for_enemy(life_.wild);
}

void Mob::suffer_surroundings() {
    const Pos feet = feet_of(object);
    const bool burns = prototype_.combat.sun_sensitive && engine_.map.light(feet) == full_sunlight;
    // A sun-sensitive creature in a flame at full sunlight loses 4 + 2 = 6 a second. Death here
    // leaves no drops, unlike death by a punch.
    object.set_hp(object.hp() - engine_.map.kind(feet).damage_per_second - (burns ? sunburn_per_second : 0));
    if (object.hp() > 0) return;
    play(engine_.effects, object, prototype_.sound.die);
    object.remove();
}

void Mob::make_random_sound() {
    const auto& random_sound = prototype_.sound.random;
    if (!random_sound || ++silent_seconds_ < random_sound->min_delta) return;
    // Reset before the draw, so after a failed one it also waits the full min_delta again.
    silent_seconds_ = 0;
    if (happens(engine_.random, random_sound->chance)) play(engine_.effects, object, random_sound->sound);
}

void Mob::decide() {
    fight_.pass(decision_seconds);
    if (!object) return;
    movement_.bear_weight();
    if (fight_.enemy())
        fight_enemy();
    else
        follow_state();
}

void Mob::fight_enemy() {
    const auto combat = std::ranges::find(prototype_.states, "combat", &MobState::name);
    // Entered only on a change, so that the state's sound is not played again at each decision.
    if (combat != prototype_.states.end() && state_ != &*combat) enter(*combat);

    // Taken before the attack, which may kill the enemy.
    const Vec3 goal = middle_of(fight_.enemy());
    const Fight::Move move = fight_.attack();
    // Within reach it still comes closer, up to the fighting distance. A walker also stops when
    // the enemy is right above or below, where walking brings it no nearer: with an enemy 4 nodes
    // overhead the horizontal gap is 0.
    const bool has_arrived =
        move == Fight::Move::strike &&
        (distance(goal, middle_of(object)) <= fighting_distance ||
         (!prototype_.movement.canfly && (goal - object.position()).horizontal_length() <= 1));
    movement_.face(goal);
    if (has_arrived || move == Fight::Move::shoot || state_->movgen != MovementGenerator::mgen_path)
        movement_.halt();
    else
        movement_.pursue(goal);

    if (move == Fight::Move::close_in)
        animate("run", prototype_.states.front().animation);
    else
        animate(move == Fight::Move::shoot ? "d_attack" : state_->animation, state_->animation);
}

void Mob::follow_state() {
    state_seconds_ -= decision_seconds;
    if (state_seconds_ <= 0) enter(draw_state());

    const bool roams = state_->movgen == MovementGenerator::probab_mov_gen;
    // A roaming state must name an animation that exists, for at throws otherwise.
    if (roams)
        movement_.roam(prototype_.animation.at(state_->animation), decision_seconds);
    else
        movement_.halt();
    animate(roams && movement_.pace() == 0 ? "stand" : state_->animation, state_->animation);
}

const MobState& Mob::draw_state() {
    double all_chances = 0;
    for (const MobState& state : prototype_.states) all_chances += state.chance;

    // If the chances add up to less than 1, the rest goes to the first state. With 0.25 and 0.5, a
    // draw of 0.9 leaves 0.15 after both and falls through. Sums above 1 are shared in proportion,
    // and a later state with chance 0 is never drawn.
    double drawn = engine_.random.fraction() * std::max(1.0, all_chances);
    for (const MobState& state : prototype_.states)
        if ((drawn -= state.chance) < 0) return state;
    return prototype_.states.front();
}

void Mob::enter(const MobState& state) {
    state_ = &state;
    // A typical time of 10 gives 5 to 15 seconds.
    state_seconds_ = state.typical_state_time * number_between(engine_.random, 0.5, 1.5);
    play(engine_.effects, object, state.sound);
}

void Mob::animate(std::string_view name, std::string_view otherwise) {
    auto found = prototype_.animation.find(name);
    if (found == prototype_.animation.end()) found = prototype_.animation.find(otherwise);
    // With neither animation known, the one that is running goes on.
    if (found == prototype_.animation.end()) return;

    const auto& [first, last, basevelocity] = found->second;
    // The animation keeps up with the pace, between half and double speed. At a base velocity of
    // 2, a pace of 3 gives 1.5 * 25 = 37.5 frames a second.
    const double rate = basevelocity ? std::clamp(movement_.pace() / *basevelocity, 0.5, 2.0) : 1;
    object.set_animation({first, last}, frames_per_second * rate);
}

}  // namespace ostwyn::mob_framework
