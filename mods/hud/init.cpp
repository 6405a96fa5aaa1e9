/*
 * Runs the life of the status bars and of hunger: joining, respawning, leaving and the regular
 * ticks. join fills the player's Status from the saved state and builds the bars a little later;
 * step then drives three shared timers and calls tick for the connected players when one runs out.
 * tick applies healing, starving and hunger to the Status before update_bars shows the result.
 */
#include "mods/hud/hud.h"

namespace ostwyn::hud {
namespace {

constexpr double first_tick_delay = 2.5;
/// Lets the other packages finish with a player who joins or respawns.
constexpr double settling_delay = 0.5;
constexpr double health_interval = 4;
constexpr int heals_above = 15;
constexpr int starves_at = 1;

/// Adds the seconds, and starts the timer anew once it has passed the interval.
bool runs_out(double& timer, double seconds, double interval) {
    // What goes beyond the interval is not carried over: with an interval of 0.1, steps of 0.06
    // run out at 0.12 and the next count starts from 0.
    timer += seconds;
    if (timer <= interval) return false;
    timer = 0;
    return true;
}

// Heals from 16 up and starves at 1 or 0; between them nothing happens. A well-fed player without
// breath does not heal either.
void heal_or_starve(const Player& player, int saturation, int breath) {
    if (saturation > heals_above && !player.is_dead() && breath > 0)
        player.set_hp(player.hp() + 1);
    else if (saturation <= starves_at)
        player.set_hp(player.hp() - 1);
}

}  // namespace

// `settings` is declared first and so is set before engine_; it must be loaded through the
// parameter. Both packages may be null.
Hud::Hud(Engine& engine, const Armor* armor, const FarmingVariant* farming)
    : settings(load_settings(engine, armor != nullptr)), engine_(engine), armor_(armor) {
    if (settings.HUD_ENABLE_HUNGER) register_hunger(farming);

    engine.players.on_join.add([this](const Player& player) { join(player); });
    engine.players.on_respawn.add([this](Respawn& risen) { respawn(risen.player); });
    // One who leaves right after respawning would otherwise come back as hungry as they died.
    engine.players.on_leave.add([this](const Player& player) {
        if (status[player.name()].hunger_is_unsaved) set_hunger(player);
    });
    engine.rules.after(first_tick_delay,
                       [this] { engine_.rules.on_step.add([this](double seconds) { step(seconds); }); });
}

void Hud::get_armor(const Player& player) {
    if (armor_ != nullptr) status[player.name()].armor = armor_->level(player);
}

void Hud::join(const Player& player) {
    // get_hunger below uses slot 0, so the list needs its size first.
    player.inventory()["hunger"].resize(1);
    // Replaces the whole entry, so exhaustion and the bar ids of an earlier session start again at
    // 0.
    Status& own = status[player.name()] = {.health = player.hp(), .air = player.breath()};
    if (settings.HUD_ENABLE_HUNGER) own.hunger = get_hunger(player);
    own.hunger_out = own.hunger.value_or(0);

    engine_.rules.after(settling_delay, [this, player] {
        // The player may have left during the delay.
        if (!player) return;
        build_bars(player);
        set_hunger(player);
    });
}

void Hud::respawn(const Player& player) {
    player.set_breath(max_breath);
    if (!settings.HUD_ENABLE_HUNGER) return;
    Status& own = status[player.name()];
    own.hunger = starting_saturation;
    own.hunger_is_unsaved = true;
    own.exhaustion = 0;
    engine_.rules.after(settling_delay, [this, player] { set_hunger(player); });
}

void Hud::step(double seconds) {
    // All three are called before the test. Joined directly with || a timer that runs out would
    // keep the later ones from advancing in that step.
    const bool tick_is_due = runs_out(timers_.tick, seconds, settings.HUD_TICK);
    const bool health_is_due = runs_out(timers_.health, seconds, health_interval);
    const bool hunger_is_due = runs_out(timers_.hunger, seconds, settings.HUD_HUNGER_TICK);
    if (!(tick_is_due || health_is_due || hunger_is_due) || !engine_.config.is_yes("enable_damage")) return;
    for (const Player& player : engine_.players.connected()) tick(player, health_is_due, hunger_is_due);
}

void Hud::tick(const Player& player, bool health_is_due, bool hunger_is_due) {
    Status& own = status[player.name()];
    const bool hungers = settings.HUD_ENABLE_HUNGER && own.hunger;
    if (hungers && health_is_due) heal_or_starve(player, *own.hunger, own.air);
    if (hungers && hunger_is_due) change_saturation(player, -1);
    if (settings.HUD_SHOW_ARMOR) get_armor(player);
    update_bars(player, own);
    if (hungers && player.keys().moving()) handle_node_actions(player, Effort::move);
}

}  // namespace ostwyn::hud
