#pragma once

#include <map>
#include <string>

#include "engine/engine.h"

namespace ostwyn::beds {

/// When every player lies in a bed at night, the night is skipped, and each respawns there from then on.
class Beds : public Package {
public:
    explicit Beds(Engine& engine);

    /// By player name; kept in the world file of the same name.
    std::map<std::string, Vec3, std::less<>> beds_player_spawns;

    /// How many of the connected players lie in a bed. It is worked out each time, so it cannot go stale.
    int player_in_bed() const;

private:
    void check_night();
    void load_spawns();
    void save_spawns();

    Engine& engine_;
    double seconds_since_check_ = 0;
    bool skip_is_pending_ = false;
};

}  // namespace ostwyn::beds
