#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace ostwyn::brannok {

template <class Entry>
using ByPlayer = std::map<std::string, Entry, std::less<>>;

struct LookAxis {
    Axis axis;
    /// 1 or -1
    int sign;
};

/// World editing by chat commands. The operations need no state and are offered as plain functions, in
/// regions.h, shapes.h and region_files.h.
class Brannok : public Package {
public:
    explicit Brannok(Engine& engine);

    // Nothing of this is saved, and leaving the game clears none of it.
    ByPlayer<Pos> pos1, pos2;
    /// The corner, 1 or 2, that the player's next punch sets.
    ByPlayer<int> set_pos;
    ByPlayer<Object> marker1, marker2;

    /// Replaces the player's marker with one at the corner, if that is set.
    void mark_pos1(const std::string& player) { mark(corner(1), player); }
    void mark_pos2(const std::string& player) { mark(corner(2), player); }

    /// Whether the name is a node's, as it stands or behind "default:".
    bool node_is_valid(std::string_view name) const;
    /// Ties go to the later axis.
    LookAxis player_axis(std::string_view player) const;

private:
    struct Corner {
        int number;
        ByPlayer<Pos>& places;
        ByPlayer<Object>& markers;
    };

    Corner corner(int number) { return number == 1 ? Corner{1, pos1, marker1} : Corner{2, pos2, marker2}; }
    void mark(const Corner& corner, const std::string& player);
    void set_corner(const Corner& corner, const std::string& player, Pos pos);
    void select_by_punch(Pos pos, const std::string& player);
    void tell_corner(const Corner& corner, const std::string& player);

    void register_marker(const Corner& corner);
    void register_selection();

    Engine& engine_;
};

}  // namespace ostwyn::brannok
