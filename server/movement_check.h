#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/map/map.h"
#include "engine/objects/player.h"
#include "server/allowance.h"

namespace ostwyn {

/// A page moves its own player and reports where to. This takes the moves that an honest page could have
/// made, however slow it or its connection is, and puts the player back after any other.
class MovementCheck {
public:
    /// Whether the page may be without a block, which it then takes for solid ground.
    using MayLack = std::function<bool(Pos block)>;

    MovementCheck(const Map& map, Player player, MayLack may_lack);

    /// Grows whenever the player is put somewhere. Moves that were made before the page knew carry an older
    /// number, and are ignored.
    std::uint32_t placement() const { return player_.placement_revision() + refusals_; }
    void move(std::uint32_t placement, Vec3 to, Vec3 velocity, Seconds now);
    /// Once in each step. Sets down a player who has hung in the air for long, whether or not their page
    /// reports.
    void watch(Seconds now);

private:
    bool is_in_time(Vec3 way, Seconds now);
    bool has_footing(Vec3 position) const;
    bool may_wait_for_blocks() const;
    Vec3 ground_below() const;
    bool is_flying(Vec3 from, Vec3 to);
    void put_back(Vec3 position);

    const Map& map_;
    Player player_;
    MayLack may_lack_;
    Allowance walking_, rising_, falling_;
    std::uint32_t refusals_ = 0;

    /// The last position with footing, under which placement, and the ground covered in the air since.
    Vec3 takeoff_;
    std::uint32_t takeoff_placement_;
    double glided_ = 0;

    /// When and how high the player was last seen to be held up or to be falling, and under which of the
    /// game's placements.
    struct Mark {
        Seconds time;
        double height;
        std::uint32_t placement;
    };
    std::optional<Mark> mark_;
};

}  // namespace ostwyn
