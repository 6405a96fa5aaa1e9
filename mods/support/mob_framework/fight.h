#pragma once

#include <optional>

#include "mods/support/mob_framework/mob_framework.h"

namespace ostwyn::mob_framework {

void play(Effects& effects, const Object& source, const MobSound& sound);

/// One creature's enemy, and its attacks on them.
class Fight {
public:
    enum class Move { close_in, strike, shoot };

    Fight(Engine& engine, const MobFramework& framework, Truce& truce, const MobPrototype& prototype,
          const Object& object);

    /// False while there is none.
    const Object& enemy() const { return enemy_; }
    void look_for_enemy(bool keeps_truce);
    void provoke(const Object& attacker);

    /// Lets the time pass, in which the enemy may get away and a lit fuse may burn down.
    void pass(double seconds);
    /// Attacks the enemy if it can, and tells what it is about.
    Move attack();

private:
    double sight_range() const;
    bool sees(const Object& other) const;
    bool may_fight(const Object& other) const;
    bool would_attack(const Object& other, bool keeps_truce) const;
    void take_on(const Object& other, bool ends_with_truce);

    void strike();
    void shoot();
    void blow_up();

    Engine& engine_;
    const MobFramework& framework_;
    Truce& truce_;
    const MobPrototype& prototype_;
    const MobPrototype::Combat& combat_;
    const Object& object_;

    Object enemy_;
    /// A fight that a wild creature started ends when the truce comes to cover its enemy.
    bool ends_with_truce_ = false;
    double seconds_unseen_ = 0;
    /// Until the next attack of either sort.
    double rest_seconds_ = 0;
    std::optional<double> fuse_seconds_;
};

}  // namespace ostwyn::mob_framework
