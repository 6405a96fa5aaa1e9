#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/map/map.h"
#include "engine/objects/effects.h"

// The encoding of what the server sends. client/src/protocol.ts describes every message.
namespace ostwyn::messages {

std::string make(std::string_view type, Value::Table fields);

Value triple(Vec3 vector);
/// Without the items' texts, which are not for every viewer to read.
Value stacks(std::span<const ItemStack> stacks);

std::string sound(const PlayedSound& played);
std::string particles(const ParticleSpawner& spawner);
std::string time(const Clock& clock);

/// Records of a binary frame.
std::string block_record(Pos pos, const Block& block);
std::string light_record(Pos pos, const Block& block);
std::string cells(const Map& map, const std::vector<Pos>& positions);
/// The nodes with a hover text or a screen, each as its cell's index, the text and whether it has a screen.
Value::List hovers(const Block& block);

/// An element of `looks`.
std::string object_look(const Object& object);

/// Where an object is, no finer than a viewer can tell, so that what barely stirs is not sent again.
struct ObjectPlace {
    static ObjectPlace of(const Object& object);

    /// Makes the text an element of `places`.
    void encode(ObjectId id, std::string& text) const;

    /// Of x, y, z and the yaw.
    std::array<int, 4> hundredths{};

    bool operator==(const ObjectPlace&) const = default;
};

}  // namespace ostwyn::messages
