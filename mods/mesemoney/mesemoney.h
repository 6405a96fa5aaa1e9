#pragma once

#include "engine/engine.h"

namespace ostwyn::mesemoney {

/// Mese crystal fragments serve as small change: nine make a crystal again.
class Mesemoney : public Package {
public:
    explicit Mesemoney(Engine& engine);
};

}  // namespace ostwyn::mesemoney
