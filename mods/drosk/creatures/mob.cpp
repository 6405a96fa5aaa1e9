// A creature's coming and going, and what hurts it.

#include "mods/drosk/creatures/mob.h"

#include <cmath>

namespace ostwyn::creatures {
namespace {

// The share of hit points is worked out by hp_at from the kind and the place where the creature is
// activated.
constexpr double nodes_per_hp_share = 20000;
/// A tool lasts this long when it punches at full strength without a break.
constexpr double weapon_seconds = 75;

}  // namespace

// Each punch wears the tool by the same amount, however soon it follows the last one: at a
// full_punch_interval of 0.7 seconds that is 0.7 / 75 of max_wear, or about 107 punches for a
// whole tool.
void process_weapon(const Punch& punch) {
    punch.puncher.as_player().wear_wielded(punch.full_punch_interval / weapon_seconds * max_wear);
}

// Health is set anew at each activation, since the saved record holds none. The ban is tested
// before the record is read, and restore_own comes last, so a kind's own state is restored only
// for a creature that stays.
void Mob::on_activate(std::string_view saved, double seconds_stored) {
    object.set_hp(hp_at(kind, object.position(), nodes_per_hp_share));
    object.set_armour({{"fleshy", kind.armor}});
    object.set_acceleration(free_fall);
    set_velocity(0);
    object.set_yaw(engine.random.between(1, 360) * pi / 180);
    if (is_banned()) return object.remove();

    const Value record = deserialize(saved).value_or(Value());
    const std::optional<double> time_left = record["lifetimer"].number();
    // Storage time counts: 600 seconds left and 700 stored give -100, and the creature goes at
    // once unless it is tamed or an npc. An npc without a saved time keeps the full lifetime.
    if (time_left || kind.type != MobType::npc) lifetimer = time_left.value_or(lifetime) - seconds_stored;
    tamed = record["tamed"].flag().value_or(false);
    if (lifetimer < 1 && may_despawn()) return object.remove();
    restore_own(record);
}

std::string Mob::saved_state() const {
    Value record = Value::Table{{"lifetimer", lifetimer},
                                {"textures", Value::Table{{"textures", Value::list_of(kind.textures)}}}};
    if (tamed) record.set("tamed", true);
    save_own(record);
    return serialize(record);
}

bool Mob::is_banned() const {
    return kind.type == MobType::monster && engine.config.is_yes("only_peaceful_mobs");
}

// Rounds to whole points, so 0.4 costs nothing and 0.5 costs 1. A creature that falls below 1 is
// removed without drops, so a caller that goes on must test object first.
void Mob::lose_hp(double amount) const {
    object.set_hp(object.hp() - static_cast<int>(std::lround(amount)));
    if (object.hp() < 1) object.remove();
}

void Mob::on_punch(const Punch& punch) {
    process_weapon(punch);
    if (object.hp() < 1 && punch.puncher.is_player()) yield_drops();
    if (kind.blood_amount > 0) bleed();
    recoil(punch);
}

void Mob::yield_drops() const {
    for (const MobDrop& drop : *kind.drops)
        if (engine.random.one_in(drop.chance))
            engine.dropped_items.spawn(object.position().raised(0.5),
                                       {drop.name, engine.random.between(drop.min, drop.max)});
}

void Mob::bleed() const {
    const Box wound = Box::cube(0.2).shifted(object.position().raised(kind.blood_offset));
    engine.effects.spawn_particles({.amount = 5,
                                    .seconds = 0.25,
                                    .position = {wound.min, wound.max},
                                    .velocity = {{0, -2, 0}, {2, 2, 2}},
                                    .acceleration = {{-4, -4, -4}, {4, -4, 4}},
                                    .lifetime = {0.1, 1},
                                    .size = {0.5, 1},
                                    .texture = kind.blood_texture});
}

void Mob::recoil(const Punch& punch) {
    // A punch 0.35 seconds after the last, at an interval of 0.7, has strength 0.5, which halves
    // both the knock-back and the pause. An interval of 0 gives 1 and is not divided by.
    const double strength = punch.seconds_since_last < punch.full_punch_interval
                                ? punch.seconds_since_last / punch.full_punch_interval
                                : 1;
    const double lift = object.velocity().y == 0 ? 2 : 0;
    object.set_velocity((punch.direction * (kind.knock_back * strength)).with_y(lift));
    // Until this runs out on_step makes no decisions, which would otherwise overwrite the recoil
    // with a walking speed.
    pause_timer_ = kind.recovery_time * strength;
}

}  // namespace ostwyn::creatures
