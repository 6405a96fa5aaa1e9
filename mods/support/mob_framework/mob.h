#pragma once

#include "mods/support/mob_framework/fight.h"
#include "mods/support/mob_framework/movement.h"

namespace ostwyn::mob_framework {

/// One living creature. It moves on every step, but decides only four times a second and looks around once.
class Mob : public Entity {
public:
    Mob(Engine& engine, const MobFramework& framework, Truce& truce, const MobKind& kind);

    /// Marks one that a spawner made. It keeps the truce, and unless a player hurts it, it leaves the world
    /// when it is old or left behind.
    void set_wild() { life_.wild = true; }

private:
    /// What is stored with it, beside its health.
    struct Life {
        bool wild = false, hurt_by_player = false;
        /// The seconds that it has spent in the active area.
        int age = 0;
    };

    void on_activate(std::string_view saved, double seconds_stored) override;
    void on_step(double seconds) override;
    void on_punch(const Punch& punch) override;
    void on_deactivate() override;
    std::string saved_state() const override;

    void live_a_second();
    void suffer_surroundings();
    void make_random_sound();
    bool is_passing_through() const { return life_.wild && !life_.hurt_by_player; }

    void decide();
    void fight_enemy();
    void follow_state();
    const MobState& draw_state();
    void enter(const MobState& state);
    /// Plays the first of the two that the creature has.
    void animate(std::string_view name, std::string_view otherwise);

    Engine& engine_;
    const MobPrototype& prototype_;
    Movement movement_;
    Fight fight_;
    Life life_;
    const MobState* state_;
    double state_seconds_ = 0, silent_seconds_ = 0;
    /// Counts the steps of each second.
    int beat_ = 0;
};

}  // namespace ostwyn::mob_framework
