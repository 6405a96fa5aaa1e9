#pragma once

#include "engine/engine.h"

namespace ostwyn::gauges {

/// Bars that float in the world: health above every player, and burnt fuel above every placed furnace.
class Gauges : public Package {
public:
    explicit Gauges(Engine& engine);

    void add_HP_gauge(const Player& player);
    /// Does nothing unless the node is a furnace.
    void add_furnace_gauge(Pos pos, const Node& placed);

private:
    Objects& objects_;
};

}  // namespace ostwyn::gauges
