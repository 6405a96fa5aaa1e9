#pragma once

#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf_protect {

/// Keeps everyone but a team's own members from changing the land around its flags.
class CtfProtect : public Package {
public:
    CtfProtect(Engine& engine, ctf::Ctf& ctf);
};

}  // namespace ostwyn::ctf_protect
