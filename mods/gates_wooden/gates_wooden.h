#pragma once

#include "mods/gates/gates.h"

namespace ostwyn::gates_wooden {

/// The classic, the long and the short wooden gate.
class GatesWooden : public Package {
public:
    explicit GatesWooden(Engine& engine, gates::Gates& gates);
};

}  // namespace ostwyn::gates_wooden
