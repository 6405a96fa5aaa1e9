#include "engine/objects/hazards.h"

#include <algorithm>

namespace ostwyn {
namespace {

constexpr double hurt_seconds = 1;
constexpr double gasp_seconds = 2;
constexpr double breath_seconds = 0.25;
/// The soles lie on the border between two cells, so the feet are looked for a little higher.
constexpr double ankle_height = 0.1;

/// Counts time up, and starts anew when the period is full.
bool period_ends(double& elapsed, double seconds, double period) {
    constexpr double rounding = 1e-6;
    elapsed += seconds;
    if (elapsed < period - rounding) return false;
    elapsed = 0;
    return true;
}

}  // namespace

void Hazards::step(const Map& map, const Player& player, double seconds) {
    if (player.is_dead()) return;
    const ItemDef& at_head = map.kind(cell_of(player.eyes()));
    int damage = 0;

    if (period_ends(since_hurt_, seconds, hurt_seconds)) {
        const ItemDef& at_feet = map.kind(cell_of(player.position().raised(ankle_height)));
        damage += std::max(at_feet.damage_per_second, at_head.damage_per_second);
    }

    if (!at_head.drowns) {
        since_gasp_ = 0;
        if (period_ends(since_breath_, seconds, breath_seconds)) player.set_breath(player.breath() + 1);
    } else if (period_ends(since_gasp_, seconds, gasp_seconds)) {
        if (player.breath() == 0) ++damage;
        player.set_breath(player.breath() - 1);
    }

    if (damage > 0) player.set_hp(player.hp() - damage);
}

}  // namespace ostwyn
