#pragma once

#include "engine/engine.h"

namespace ostwyn::hud {

/// The optional file hud.conf may replace any of these, as in `HUD_AIR_OFFSET = { x = 15, y = -87 }`.
/// Positions are fractions of the window, sizes and offsets pixels.
struct Settings {
    /// The engine's bars can be replaced and scaled; the size and the places below are chosen for that.
    bool HUD_SCALEABLE = true;
    Vec2 HUD_SIZE{24, 24};
    Vec2 HUD_HEALTH_POS{0.5, 1}, HUD_HEALTH_OFFSET{-262, -87};
    Vec2 HUD_HUNGER_POS{0.5, 1}, HUD_HUNGER_OFFSET{15, -87};
    Vec2 HUD_AIR_POS{0.5, 1}, HUD_AIR_OFFSET{15, -110};
    Vec2 HUD_ARMOR_POS{0.5, 1}, HUD_ARMOR_OFFSET{-262, -110};

    /// Seconds between status ticks.
    double HUD_TICK = 0.1;
    /// Seconds between two losses of a saturation point.
    double HUD_HUNGER_TICK = 800;

    double HUD_HUNGER_EXHAUST_DIG = 3;
    double HUD_HUNGER_EXHAUST_PLACE = 1;
    /// For each status tick with a movement key held.
    double HUD_HUNGER_EXHAUST_MOVE = 0.3;
    /// Exhaustion above this costs a saturation point.
    double HUD_HUNGER_EXHAUST_LVL = 160;

    bool HUD_ENABLE_HUNGER = false;
    bool HUD_SHOW_ARMOR = false;
};

/// A file that cannot be read is logged, and the built-in values stand.
Settings load_settings(Engine& engine, bool has_armor);

}  // namespace ostwyn::hud
