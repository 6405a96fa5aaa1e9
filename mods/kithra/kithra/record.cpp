/*
 * Converts a character's record to stored values and back. Both written forms share common_fields;
 * the file adds the animation and the serial, the static data adds the name and the present
 * position. record_from reads either form, and what one of them lacks stays empty in the record.
 */
#include "mods/kithra/kithra/record.h"

namespace ostwyn::kithra {
namespace {

Value common_fields(const NpcRecord& record) {
    return Value::Table{{"name", record.name},
                        {"owner", record.owner},
                        {"origin", Value::Table{{"pos", record.origin.pos}, {"yaw", record.origin.yaw}}},
                        {"metadata", record.metadata},
                        {"properties", Value::Table{{"textures", Value::list_of(record.textures)}}}};
}

}  // namespace

Value to_file(const NpcRecord& record, std::uint64_t serial) {
    Value file = common_fields(record);
    // The name is not written here, because the file is named after it; whoever reads the file has
    // to fill it in.
    file.set("animation", Value::Table(record.animation.begin(), record.animation.end()));
    file.set("serial", serial);
    return file;
}

Value to_static_data(const NpcRecord& record, Vec3 position) {
    Value data = common_fields(record);
    data.set("npc_name", record.npc_name);
    data.set("pos", position);
    return data;
}

std::optional<NpcRecord> record_from(const Value& stored, std::optional<Vec3> home) {
    const Value& origin = stored["origin"];
    // A stored position replaces the caller's, which is used only when the origin has none.
    if (const auto pos = origin["pos"].point()) home = pos;
    const std::string owner = stored["owner"].text().value_or("");
    if (owner.empty() || !origin.is_table() || !home) return std::nullopt;

    NpcRecord record{.name = stored["name"].text().value_or(""),
                     .npc_name = stored["npc_name"].text().value_or(""),
                     .owner = owner,
                     .origin = {*home, origin["yaw"].number().value_or(0)},
                     .metadata = stored["metadata"]};
    for (const auto& [key, value] : stored["animation"].table())
        if (const auto frame = value.whole()) record.animation[key] = *frame;
    for (const Value& texture : stored["properties"]["textures"].list())
        record.textures.push_back(texture.text().value_or(""));
    return record;
}

}  // namespace ostwyn::kithra
