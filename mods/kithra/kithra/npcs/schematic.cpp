/*
 * Turns a stored building into a list of nodes that can be placed one after another.
 * read_schematic finds the text by its file name, drops the entries that node_from cannot read and
 * puts the rest in order with order_for_building. The functions on names tell which item a node
 * takes and which lower half belongs to the top half of a door.
 */
#include "mods/kithra/kithra/npcs/schematic.h"

#include <algorithm>
#include <tuple>

#include "engine/core/disk.h"

namespace ostwyn::kithra {
namespace {

/// No node of a building lies further from its corner along any axis.
constexpr int MAX_POS = 1000;

constexpr std::string_view models_package = "building_models";

/// The first is the game's own; the others come with the models package.
constexpr std::string_view SCHEMS[] = {
    "basic_hut.yvk",  "factory.yvk",   "large_warehouse.yvk", "small_farm.yvk",      "tall_tower.yvk",
    "large_farm.yvk", "mansion.yvk",   "small_house.yvk",     "large_house.yvk",     "modern_house.yvk",
    "small_hut.yvk",  "large_hut.yvk", "short_tower.yvk",     "small_warehouse.yvk",
};

std::optional<std::string> text_of(const Kithra& kithra, std::string_view file_name) {
    // The name may come from a stored character, and must not lead to any other file.
    if (!is_plain_name(replace_all(std::string(file_name), ".yvk", ""))) return std::nullopt;
    // A file in the models package wins over one of the same name in the mod's own folder, which
    // is tried when the package yields nothing.
    if (const Packages& packages = kithra.engine.packages; packages.has(models_package))
        if (auto text = read_file(packages.folder_of(models_package) / "models" / file_name)) return text;
    return read_file(kithra.KITHRA_MODPATH / "schems" / file_name);
}

std::optional<SchematicNode> node_from(const Value& entry) {
    const auto offset = entry.pos();
    const auto name = entry["name"].text();
    const auto param1 = entry["param1"].whole(), param2 = entry["param2"].whole();
    // The bound also keeps the distances in order_for_building small: two offsets differ by at
    // most 2000 along an axis, so the sum of squares stays within 12000000.
    if (!offset || !name || !param1 || !param2 || !Area::around({}, MAX_POS).contains(*offset))
        return std::nullopt;
    return SchematicNode{*offset, *name, *param1, *param2};
}

void order_for_building(std::vector<SchematicNode>& nodes) {
    Pos previous;
    // Height decides first, then the squared distance from the node chosen last; ties go to the
    // greater z, then to the greater x. After (0, 0, 0), the node at (0, 0, 1) comes before the
    // one at (1, 0, 0).
    const auto turn = [&previous](const SchematicNode& node) {
        const Pos at = node.offset, way = at - previous;
        return std::tuple(at.y, way.x * way.x + way.y * way.y + way.z * way.z, -at.z, -at.x);
    };
    for (auto next = nodes.begin(); next != nodes.end(); ++next) {
        // What lies before `next` is final, and the best of the rest is swapped into its place.
        // The key changes with `previous`, so a single sort cannot replace this loop.
        std::iter_swap(next, std::ranges::min_element(next, nodes.end(), {}, turn));
        previous = next->offset;
    }
}

}  // namespace

std::vector<std::string> schematic_names(const Packages& packages) {
    return {std::begin(SCHEMS), packages.has(models_package) ? std::end(SCHEMS) : std::begin(SCHEMS) + 1};
}

std::optional<std::vector<SchematicNode>> read_schematic(const Kithra& kithra, std::string_view file_name) {
    const auto text = text_of(kithra, file_name);
    if (!text) return std::nullopt;
    const Value entries = deserialize(*text).value_or(Value());

    std::vector<SchematicNode> nodes;
    for (const Value& entry : entries.list())
        if (auto node = node_from(entry)) nodes.push_back(std::move(*node));
    order_for_building(nodes);
    return nodes;
}

std::string get_registered_nodename(std::string name) {
    if (is_door(name)) {
        // Both halves come from one item: "doors:door_wood_t_1" and "doors:door_wood_b_1" both
        // give "doors:door_wood".
        for (const char* half : {"_t_1", "_t_2", "_b_1", "_b_2"}) name = replace_all(name, half, "");
    } else if (name.starts_with("stairs")) {
        name = replace_all(name, "upside_down", "");
    } else if (name.starts_with("farming")) {
        for (int stage = 0; stage <= 9; ++stage) name = replace_all(name, concat("_", stage), "");
    }
    return name;
}

bool is_door(std::string_view name) {
    return name.starts_with("doors");
}

std::optional<std::string> lower_door_half(std::string_view name) {
    if (!is_door(name) || !(name.ends_with("_t_1") || name.ends_with("_t_2"))) return std::nullopt;
    // Cuts the four characters of the ending and keeps its digit: "doors:door_wood_t_2" gives
    // "doors:door_wood_b_2".
    return concat(name.substr(0, name.size() - 4), "_b_", name.back());
}

}  // namespace ostwyn::kithra
