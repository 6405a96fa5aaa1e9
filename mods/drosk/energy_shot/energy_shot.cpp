#include "mods/drosk/energy_shot/energy_shot.h"

namespace ostwyn::energy_shot {
namespace {

constexpr double sweep_radius = 2;
constexpr int sweep_loss = 20;

}  // namespace

bool sweep(const Objects& objects, const Object& projectile) {
    for (const Object& other : objects.within(projectile.position(), sweep_radius)) {
        if (other.is_player()) return false;
        other.set_hp(other.hp() - sweep_loss);
        if (other.hp() == 0 && other.kind() != projectile.kind()) other.remove();
    }
    return true;
}

}  // namespace ostwyn::energy_shot
