#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "mods/hud/settings.h"

namespace ostwyn::hud {

inline constexpr int max_saturation = 30;
/// What a new or a respawned player has.
inline constexpr int starting_saturation = 20;

/// What the bars need of an armour package.
class Armor : public Package {
public:
    virtual int pieces_worn(const Player& player) const = 0;
    /// 0 to 20.
    virtual int level(const Player& player) const = 0;
};

/// A farming package that names its variant, whose foods may be rated differently.
class FarmingVariant : public Package {
public:
    virtual std::string mod() const = 0;
};

/// What eating one item does.
struct Meal {
    int saturation = 0;
    /// Handed back afterwards, such as an empty bucket.
    std::string replacement;
    int poison_seconds = 0;
    int heal = 0;
};

struct Status {
    /// The health and the breath as the bars last saw them.
    int health = 0, air = 0;
    /// The saturation; absent while hunger is off.
    std::optional<int> hunger;
    /// From a respawn until `hunger` is next saved.
    bool hunger_is_unsaved = false;
    int armor = 0;
    /// As last shown.
    int hunger_out = 0, armor_out = 0;
    /// Gathered since it last cost a point.
    double exhaustion = 0;

    /// The elements that change; 0 for one that the player does not have.
    struct Bars {
        ui::Hud::Id health = 0, hunger = 0, air = 0, armor = 0, armor_background = 0;
    } bars;
};

/// The status bars, and hunger: saturation falls with time and effort and rises with food; while it is high
/// it heals, and when it runs out it kills.
class Hud : public Package {
public:
    enum class Effort { move, place, dig };

    Hud(Engine& engine, const Armor* armor, const FarmingVariant* farming);

    const Settings settings;
    /// By player name, from the player's first join in this run of the server.
    std::map<std::string, Status, std::less<>> status;

    /// The saturation that is saved with the player; nothing for one who is not connected.
    std::optional<int> get_hunger(const Player& player);
    /// Saves the `hunger` of the player's status, kept within its bounds. False when there is none.
    bool set_hunger(const Player& player);
    /// Counts an effort towards the player's exhaustion.
    void handle_node_actions(const Player& player, Effort effort);
    /// A food's use action.
    ItemAction eat_handler(Meal meal);
    /// Brings the `armor` of the player's status up to date.
    void get_armor(const Player& player);

    // For older packages.

    void save_hunger(const Player& player) { set_hunger(player); }
    void load_hunger(const Player& player) { get_hunger(player); }
    /// There is nothing for it to do: every status tick asks for the level.
    void set_armor() {}

private:
    /// Seconds, shared by all players.
    struct Timers {
        double tick = 0, health = 0, hunger = 0;
    };

    void join(const Player& player);
    void respawn(const Player& player);
    void step(double seconds);
    void tick(const Player& player, bool health_is_due, bool hunger_is_due);

    void build_bars(const Player& player);
    void update_bars(const Player& player, Status& own);

    void register_hunger(const FarmingVariant* farming);
    void change_saturation(const Player& player, int points);
    void poison(const Player& player, int seconds);

    Engine& engine_;
    const Armor* armor_;
    Timers timers_;
};

}  // namespace ostwyn::hud
