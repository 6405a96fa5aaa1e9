#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "mods/devaririvaveza/ctf/records.h"

namespace ostwyn::ctf {

class Ctf;

inline constexpr std::string_view flag_pole = "ctf:flag";

/// The name of the node that flies a colour's cloth above a pole.
inline std::string flag_top(std::string_view colour) {
    return concat("ctf:flag_top_", colour);
}

/// The flags in the world: their nodes, their placing and upkeep (flag.cpp), and the fight for them
/// (capture.cpp).
class Flags {
public:
    explicit Flags(Ctf& ctf);

    void on_punch(Pos pole, const Player& puncher);
    void on_right_click(Pos pole, const Player& clicker);
    /// Wins every flag that the player holds for the team that it was taken for.
    void _flagret(const std::string& player);

private:
    void register_nodes();
    bool can_place(const Placement& placing);
    void after_place(const Placement& placed);
    void keep_up(Pos pole);
    /// Brings the top and both hover texts in line with the record.
    void hoist(const FlagRecord& flag, TeamRecord& team);
    void place_at_spawn(Respawn& respawn);

    bool turns_away(FlagRecord& flag, const Player& player);
    void take(FlagRecord& flag, const Claim& taker);
    /// By value, as it deletes the record that both may come from.
    void capture(FlagRecord flag, Claim winner);

    Ctf& ctf_;
};

}  // namespace ostwyn::ctf
