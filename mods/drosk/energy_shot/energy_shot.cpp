/*
 * Applies the effects of energy projectiles: sweep() hurts nearby objects, and may_change()
 * decides cell by cell whether a shot may alter the map, remembering refusals for its later steps.
 */
#include "mods/drosk/energy_shot/energy_shot.h"

namespace ostwyn::energy_shot {
namespace {

constexpr double sweep_radius = 2;
constexpr int sweep_loss = 20;

}  // namespace

bool sweep(const Objects& objects, const Object& projectile) {
    for (const Object& other : objects.within(projectile.position(), sweep_radius)) {
        // Objects visited before the player have already lost their 20 points; those after it are
        // left alone.
        if (other.is_player()) return false;
        other.set_hp(other.hp() - sweep_loss);
        if (other.hp() == 0 && other.kind() != projectile.kind()) other.remove();
    }
    return true;
}

bool Shooter::may_change(Engine& engine, Pos pos) {
    // Filling an empty cell digs nothing; any other cell is changed only where some dig of it could finish.
    const KindId kind = engine.map.cell(pos).kind;
    if (kind != air_id && !engine.items.can_be_dug(kind)) return false;
    if (refused_.contains(pos)) return false;
    const std::string_view name = player ? std::string_view(player.name()) : "";
    bool refused = !engine.actions.can_dig(pos, player);
    if (!refused) {
        refused = told_ ? engine.protection.is_protected_quietly(pos, name)
                        : engine.protection.is_protected(pos, name);
        // Only the protection query sets this, so a refusal by can_dig() leaves the one protection
        // message still to be given.
        told_ = told_ || refused;
    }
    if (refused) refused_.insert(pos);
    return !refused;
}

}  // namespace ostwyn::energy_shot
