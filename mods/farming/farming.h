#pragma once

#include "engine/engine.h"

namespace ostwyn::farming {

/// Ratings in the group `soil`.
inline constexpr int tillable = 1, dry_farmland = 2, wet_farmland = 3;

/// Hoes, farmland, and wheat and cotton grown from the seeds that are found in grass.
class Farming : public Package {
public:
    explicit Farming(Engine& engine);

    /// The use action of a hoe that lasts for so many uses.
    void hoe_on_use(const Player& user, const Pointed& pointed, int uses);

private:
    void register_farmland();
    void register_hoes();
    void register_crops();

    Engine& engine_;
};

}  // namespace ostwyn::farming
