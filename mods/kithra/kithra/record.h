#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace ostwyn::kithra {

/// Frame numbers by keys such as "stand_START" and "stand_END".
using AnimationTable = std::map<std::string, int, std::less<>>;

/// A character's home.
struct Origin {
    Vec3 pos;
    double yaw = 0;
};

/// What lasts of a character: in its file, and in the static text that is stored with its map area.
struct NpcRecord {
    /// The kind's identifier.
    std::string name;
    std::string npc_name, owner;
    Origin origin;
    AnimationTable animation;
    /// Nil when a stored record has none.
    Value metadata;
    std::vector<std::string> textures;
};

/// Of all the objects that have borne the name, only the one with this serial counts.
Value to_file(const NpcRecord& record, std::uint64_t serial);
Value to_static_data(const NpcRecord& record, Vec3 position);

/// Reads either form. Nothing without an owner and an origin; `home` stands in for an origin's position.
std::optional<NpcRecord> record_from(const Value& stored, std::optional<Vec3> home = std::nullopt);

}  // namespace ostwyn::kithra
