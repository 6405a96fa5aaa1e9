#pragma once

#include <map>
#include <string>

#include "engine/engine.h"

namespace ostwyn::trail {

/// Whether players leave footprints.
inline constexpr bool FOO = true;
/// The chance that a step looks at the players at all, and then at each of them.
inline constexpr double FUNCHA = 0.3, FOOCHA = 1;
/// The chance that a move wears walked grass into a trail, and walked snow into ice.
inline constexpr double TRACHA = 0.091, ICECHA = 0.091;
/// Whether footprints fade: every so many seconds, one in so many.
inline constexpr bool EROSION = true;
inline constexpr int EROINT = 71, EROCHA = 121;
/// Whether trails grow over, likewise.
inline constexpr bool REGROW = true;
inline constexpr int REGINT = 73, REGCHA = 1331;

/// Players leave footprints, which fade in time or wear into trails. The rules for snow name the nodes of a
/// fuller snow package than the game's own, and lie idle without it.
class Trail : public Package {
public:
    explicit Trail(Engine& engine);

private:
    void register_nodes();
    void register_footprints();
    void follow(const Player& player);

    Engine& engine_;
    /// Where each connected player was when last looked at.
    std::map<std::string, Pos, std::less<>> player_pos_previous_;
};

}  // namespace ostwyn::trail
