#pragma once

#include <string>

#include "mods/drosk/creatures/mob.h"

// The animals that answer a right-click.
namespace ostwyn::morvash {

inline constexpr char wheat[] = "farming:wheat";

/// Wheat tames it, and then grows its wool back. Anything else shears it.
class Sheep : public creatures::Mob {
public:
    using Mob::Mob;

private:
    void on_right_click(const Player& player) override;
    void save_own(Value& saved) const override;
    void restore_own(const Value& saved) override;

    void feed(const Player& player);
    void shear(const Player& player);
    void set_naked(bool naked);

    bool naked_ = false;
    /// The wheat that has gone into its next fleece.
    int food_ = 0;
};

/// Fills empty buckets until it runs dry for good.
class Cow : public creatures::Mob {
public:
    using Mob::Mob;

private:
    void on_right_click(const Player& player) override;
    void save_own(Value& saved) const override;
    void restore_own(const Value& saved) override;

    bool milked_ = false;
};

/// Turns into an item of whoever clicks it.
class Catchable : public creatures::Mob {
public:
    Catchable(const creatures::MobKind& own_kind, std::string item) : Mob(own_kind), item_(std::move(item)) {}

private:
    void on_right_click(const Player& player) override;

    std::string item_;
};

}  // namespace ostwyn::morvash
