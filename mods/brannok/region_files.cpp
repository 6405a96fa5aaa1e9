/*
 * Carries regions between the map and text. Saving writes offsets from the box's lowest corner and
 * loading adds them to the origin, so a region can be put down elsewhere. Both readers end in
 * place(), which sets all accepted records or none.
 */
#include "mods/brannok/region_files.h"

#include "mods/brannok/records.h"
#include "mods/brannok/regions.h"

namespace ostwyn::brannok {
namespace {

/// An unknown name survives in the map by taking one of a limited number of ids, which no file may use up.
constexpr std::size_t max_unknown_kinds = 1024;

bool may_have_id(const Items& items, std::string_view name) {
    // A name that already has an id uses up nothing and passes even when the limit is reached.
    const bool has_one = items.kind(name).id != ignore_id;
    return has_one || items.traits().size() - items.all().size() < max_unknown_kinds;
}

Count place(Engine& engine, Pos origin, const std::vector<Record>& records) {
    // Moving the world by the origin lets offsets be tested before they are added, when a huge one
    // could still overflow.
    const Area offsets_in_world = whole_world.shifted(Pos() - origin);
    std::vector<PlacedNode> nodes;
    for (const Record& record : records) {
        // The order matters: a record outside the world is dropped before its name is considered
        // for an id.
        if (!offsets_in_world.contains(record.offset) || !may_have_id(engine.items, record.name)) continue;
        const Node node{engine.map.make_node(record.name).definition, record.param1, record.param2};
        if (node.kind().id != ignore_id) nodes.push_back({origin + record.offset, node});
    }
    return place_within_limit(engine.map, nodes) ? Count(std::ssize(nodes)) : Count(Refusal::too_large);
}

}  // namespace

std::optional<RegionText> serialize(Engine& engine, Pos a, Pos b) {
    const Area box = sort_pos(a, b);
    if (!load_within_limit(engine.map, {box})) return std::nullopt;

    RegionText region;
    for (const Pos pos : box) {
        const Node node = engine.map.node(pos);
        // Skipped cells are not recorded, so loading leaves whatever stands there.
        if (node.kind().id == air_id || node.kind().id == ignore_id) continue;
        const Pos offset = pos - box.min;
        if (region.lines++ > 0) region.text += '\n';
        region.text += concat(offset.x, ' ', offset.y, ' ', offset.z, ' ', node.name(), ' ', node.param1, ' ',
                              node.param2);
        // Checked at each line, so that the text can't outgrow the limit by more than one line.
        if (region.text.size() > max_file_bytes) return std::nullopt;
    }
    return region;
}

Count deserialize(Engine& engine, Pos origin, std::string_view text) {
    return place(engine, origin, parse_lines(text));
}

Count deserialize_old(Engine& engine, Pos origin, std::string_view text) {
    return place(engine, origin, parse_old_format(text));
}

std::optional<std::string> region_file(std::string_view name) {
    // Two dots are refused anywhere, even in "a..b"; "house" becomes "schems/house.yvk".
    const bool leads_out = name.find_first_of("/\\") != name.npos || name.find("..") != name.npos;
    const bool has_control_character = on_one_line(name) != name || name.find('\t') != name.npos;
    if (name.empty() || leads_out || has_control_character) return std::nullopt;
    return concat("schems/", name, ".yvk");
}

}  // namespace ostwyn::brannok
