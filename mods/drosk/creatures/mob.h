#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "mods/drosk/creatures/definition.h"

namespace ostwyn::creatures {

class Framework;

/// A checked definition, so its required fields are there. All creatures of the kind share it.
struct MobKind : MobDef {
    std::string name;
    Engine& engine;
    const Framework& framework;
};

constexpr bool is_prey(MobType type) {
    return type == MobType::badp || type == MobType::barbarian;
}

/// Wears the tool with which a player has punched a creature.
void process_weapon(const Punch& punch);

/// One creature: `object.entity<Mob>()`. It decides once a second what to do, and in every step while it
/// attacks.
class Mob : public Entity {
public:
    enum class State { stand, walk, attack };
    enum class Pose { none, stand, walk, run, punch };

    struct Attack {
        Object player;
        /// As last measured.
        std::optional<double> dist;
    };

    static constexpr double lifetime = 600;

    explicit Mob(const MobKind& own_kind) : kind(own_kind), engine(own_kind.engine) {}

    /// Does nothing to a creature that is attacking already.
    void do_attack(const Object& target, double dist);
    /// The horizontal speed along the way that it faces.
    void set_velocity(double speed) const;
    double get_velocity() const { return object.velocity().horizontal_length(); }
    void set_animation(Pose pose);

    const MobKind& kind;
    State state = State::stand;
    Attack attack;
    Player following;
    /// The seconds left until it may despawn. They also run while it is stored.
    double lifetimer = lifetime;
    /// A tamed creature never despawns.
    bool tamed = false;

protected:
    /// For a kind with state of its own, which shares the saved table.
    virtual void save_own(Value& /*saved*/) const {}
    virtual void restore_own(const Value& /*saved*/) {}

    Engine& engine;

private:
    /// How it closes in on what it follows or chases.
    struct Gait {
        double speed = 0;
        /// At this speed or less it counts as stuck, and jumps.
        double stuck_speed = 0;
        double jump_speed = 0;
        Pose pose = Pose::walk;
    };

    // mob.cpp: coming, going and being hurt.
    void on_activate(std::string_view saved, double seconds_stored) override;
    std::string saved_state() const override;
    void on_punch(const Punch& punch) override;
    bool is_banned() const;
    bool may_despawn() const { return !tamed && kind.type != MobType::npc; }
    void lose_hp(double amount) const;
    void yield_drops() const;
    void bleed() const;
    void recoil(const Punch& punch);

    // motion.cpp
    double quarter_turn() const { return kind.drawtype == DrawType::side ? pi / 2 : 0; }
    Vec3 forward() const { return yaw_direction(object.yaw() + quarter_turn()); }
    void face(const Object& other) const;
    void turn_at_random() const;
    void jump_if_stuck(double stuck_speed, double jump_speed) const;
    void close_in(const Gait& gait);
    void halt(Pose pose);
    void accelerate() const;
    void take_fall_damage();

    // step.cpp: what it does of its own accord.
    void on_step(double seconds) override;
    bool has_expired() const;
    void decide(double seconds);
    void suffer_environment(double seconds);
    bool stands_in_daylight() const;
    bool follow();
    void stand();
    void walk();
    bool percent(int chance) const { return engine.random.between(1, 100) <= chance; }
    double distance_to(const Object& other) const { return distance(object.position(), other.position()); }
    /// The first player who is no farther away than this.
    Player player_within(double radius) const;

    // fighting.cpp
    void seek_target();
    void fight();
    void dogfight();
    void strike();
    void stop_attacking();

    /// The seconds since the last decision or, while it attacks, since its last punch.
    double timer_ = 0;
    double env_damage_timer_ = 0;
    double pause_timer_ = 0;
    /// Whether it has set off towards what it follows or chases. Until then, being slow is not being stuck.
    bool v_start_ = false;
    /// The height at which it last rested.
    std::optional<double> old_y_;
    Pose pose_ = Pose::none;
};

/// A creature stops this near to what it follows, and punches from this near.
inline constexpr double arms_reach = 2;

}  // namespace ostwyn::creatures
