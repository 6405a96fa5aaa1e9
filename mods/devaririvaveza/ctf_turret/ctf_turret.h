#pragma once

#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf_turret {

/// The health that a bullet takes from each player whom it hits.
inline constexpr int ARROW_DAMAGE = 2;
/// How many times in a second a bullet covers the way to where it was aimed.
inline constexpr double ARROW_VELOCITY = 2;

/// Turrets, which side with the team whose land they stand on and shoot at the members of every other.
class CtfTurret : public Package {
public:
    CtfTurret(Engine& engine, ctf::Ctf& ctf);
};

}  // namespace ostwyn::ctf_turret
