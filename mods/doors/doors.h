#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace ostwyn::doors {

inline constexpr Box thin_door_box{{-0.5, -0.5, -0.5}, {0.5, 0.5, -0.5 + 1.5 / 16}};

struct DoorTiles {
    std::string front, side;
};

struct DoorDef {
    /// Of the item.
    std::string description, image;
    /// Of the four nodes.
    Groups groups;
    DoorTiles tiles_bottom, tiles_top;
    std::vector<Box> node_box_bottom{thin_door_box}, node_box_top{thin_door_box};
    std::vector<Box> selection_box_bottom{thin_door_box}, selection_box_top{thin_door_box};
    /// Nobody else may open or dig it, whatever their privileges.
    bool only_placer_can_open = false;
};

/// Doors two cells high, which swing a quarter turn at a right-click.
class Doors : public Package {
public:
    explicit Doors(Engine& engine);

    /// Registers the item `name` and its nodes: `name` with "_b_1", "_t_1", "_b_2" and "_t_2", the bottom and
    /// top halves of two mirrored variants.
    void register_door(const std::string& name, DoorDef door_def);

    /// Whether the door in the cell would swing for the player, as at a right-click; true for any other node.
    bool lets_open(Pos pos, const Player& player) const;

private:
    Engine& engine_;
    /// By node, the door's owner check.
    std::map<std::string, std::function<bool(Pos, const Player&)>, std::less<>> owner_checks_;
};

}  // namespace ostwyn::doors
