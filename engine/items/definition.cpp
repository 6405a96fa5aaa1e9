/*
 * Turns a kind and the param2 of a cell into the boxes that bodies hit and players point at.
 * Depending on the kind, param2 is read as a facing, a mounting side or a level, and is otherwise
 * ignored.
 */
#include "engine/items/definition.h"

#include <algorithm>

#include "engine/core/facing.h"

namespace ostwyn {
namespace {

constexpr int full_level = 64;

std::vector<Box> turned(std::vector<Box> boxes, const ItemDef& kind, int param2) {
    const bool has_facing =
        kind.orientation == Orientation::facing || kind.orientation == Orientation::rotated;
    for (Box& box : boxes) box = turned_by_facing(box, has_facing ? param2 : 0);
    return boxes;
}

/// A fence takes its full cell, so that nobody slips between two posts.
std::vector<Box> shape_of(const ItemDef& kind, int param2) {
    if (kind.form == Form::boxes) return turned(kind.boxes, kind, param2);
    // Param2 16 gives a box 16 / 64 = 0.25 high, and values outside 0 to 64 are clamped.
    Box box = full_cell;
    if (kind.form == Form::levelled)
        box.max.y = box.min.y + std::clamp(param2, 0, full_level) / double{full_level};
    return {box};
}

Box mounted_box(const MountedBoxes& boxes, int mounting) {
    const Pos support = mounting_direction(mounting);
    // For a wall at -x the facing is 3, and (3 + 1) % 4 = 0 leaves the box as it is.
    if (support.y != 0) return support.y > 0 ? boxes.ceiling : boxes.floor;
    // Unturned, the box lies at -x, which is where rotation 3 points.
    return turned_by_facing(boxes.wall, (facing_of(support.centre()) + 1) % 4);
}

}  // namespace

int ItemDef::group(std::string_view group_name) const {
    return rating(groups, group_name);
}

std::vector<Box> collision_boxes(const ItemDef& kind, int param2) {
    if (!kind.walkable) return {};
    return shape_of(kind, param2);
}

std::vector<Box> selection_boxes(const ItemDef& kind, int param2) {
    // An explicit selection wins even on a wall-mounted node, and is then not turned, since param2
    // is no facing there.
    if (kind.selection) return turned(*kind.selection, kind, param2);
    if (kind.orientation == Orientation::wall_mounted) return {mounted_box(kind.mounted_selection, param2)};
    return shape_of(kind, param2);
}

}  // namespace ostwyn
