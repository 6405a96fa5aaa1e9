#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mods/devaririvaveza/ctf/records.h"

namespace ostwyn::ctf {

class Ctf;

/// Where the teams' flags stand, and whose land lies around them.
class Territory {
public:
    explicit Territory(Ctf& ctf) : ctf_(ctf) {}

    /// Records a flag for the team, and saves.
    void add_flag(const std::string& team, Pos pos);
    /// The record of the pole at `pos`, or null. It is valid until a flag is added or deleted.
    FlagRecord* get_flag(Pos pos);
    /// Forgets the team's flag, also as its spawn. Does not save.
    void delete_flag(std::string_view team, Pos pos);
    /// Takes the flag's pole and top out of the world as well. Does not save.
    void take_down_flag(std::string_view team, Pos pos);
    /// Clears the two cells, however far away they are, though the upper one only as `is_top_free` allows.
    void remove_flag_nodes(Pos pole);
    /// Whether the flag's top may take or leave the cell above the pole: it holds a top, or a node that may
    /// give way to another. Nothing else that nobody could dig or build over is lost to a flag.
    bool is_top_free(Pos pole) const;

    /// Whether the team has a spawn flag, once it has been given one where it needs one. Does not save.
    bool get_spawn(std::string_view team);
    /// Whether a pole stands at the team's spawn, however far away that is.
    bool has_pole_at_spawn(const TeamRecord& team);
    /// Prints a line for each of the team's flags whose pole is seen to be missing.
    void asset_flags(std::string_view team);

    /// The nearest pole or top in the cube that the protection distance spans around the cell.
    std::optional<Pos> nearest_flag(Pos pos) const;
    /// The team that owns the cell.
    std::optional<std::string> get_area(Pos pos);

private:
    void report_duplicate(const FlagRecord& first, const FlagRecord& further);

    Ctf& ctf_;
};

}  // namespace ostwyn::ctf
