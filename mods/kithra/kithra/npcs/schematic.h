#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mods/kithra/kithra/kithra.h"

// The buildings that builders know.
namespace ostwyn::kithra {

struct SchematicNode {
    /// From the corner of the building site.
    Pos offset;
    std::string name;
    int param1 = 0, param2 = 0;
};

/// The file names that an owner may choose from.
std::vector<std::string> schematic_names(const Packages& packages);

/// The nodes in the order of building: layer by layer from the bottom, and in each the nearest to the last.
/// Nothing when there is no such file.
std::optional<std::vector<SchematicNode>> read_schematic(const Kithra& kithra, std::string_view file_name);

/// The item that a node is built from.
std::string get_registered_nodename(std::string name);
bool is_door(std::string_view name);
/// The node that belongs under the top half of a door; nothing for any other node.
std::optional<std::string> lower_door_half(std::string_view name);

}  // namespace ostwyn::kithra
