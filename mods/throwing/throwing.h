#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace ostwyn::throwing {

/// Bows, with the plain arrow and the fire arrow. Other packages make their arrows with arrow.h.
class Throwing : public Package {
public:
    struct Ammunition {
        std::string item, entity;
    };

    explicit Throwing(Engine& engine);

    /// What the bows shoot.
    std::vector<Ammunition> arrows;

    /// Shoots one of the arrows that lie in the slot after the wielded one. False when none do.
    bool throwing_shoot_arrow(const Player& user);

private:
    void register_bows();

    Engine& engine_;
};

}  // namespace ostwyn::throwing
