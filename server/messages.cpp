/*
 * Puts what players are told into the form in which it is sent. make() writes a table of fields
 * with its type as text, blocks become compact binary records, and the places of objects become
 * short lists of numbers. Nothing is kept between calls: the map, block or object is read as it is
 * at that moment, so the caller's timing decides what players see.
 */
#include "server/messages.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace ostwyn::messages {
namespace {

// Only the lowest eight bits are kept.
void put8(std::string& bytes, int number) {
    bytes += static_cast<char>(number);
}

// The low byte goes first: 300 becomes 44, 1 and -2 becomes 254, 255. What does not fit into 16
// bits loses its upper part.
void put16(std::string& bytes, int number) {
    put8(bytes, number);
    put8(bytes, number >> 8);
}

/// A block has its cells, or its light, either once for all places or for each.
void put_runs(std::string& bytes, bool is_uniform, auto value_at, auto put_value) {
    // For a uniform block the end starts at the full volume, so one value is read and one run
    // written. Otherwise A A B gives 2 A, 1 B. The lengths add up to block_volume, which shows
    // where the runs end without a count of them, and which itself has to fit into 16 bits.
    for (int start = 0, end = is_uniform ? block_volume : 0; start < block_volume; start = end) {
        const auto value = value_at(start);
        while (end < block_volume && value_at(end) == value) ++end;
        put16(bytes, end - start);
        put_value(value);
    }
}

// Three coordinates of two bytes, a byte that tells whether cells follow, the runs of cells at
// five bytes each, then the runs of light at three. A block uniform in both takes 6 + 1 + 5 + 3 =
// 15 bytes, and its light alone 10.
std::string record(Pos pos, const Block& block, bool with_cells) {
    std::string bytes;
    for (int coordinate : {pos.x, pos.y, pos.z}) put16(bytes, coordinate);
    put8(bytes, with_cells ? 1 : 0);
    if (with_cells) {
        put_runs(
            bytes, block.cells().is_uniform(), [&](int index) { return block.get(index); },
            [&](Cell cell) {
                put16(bytes, cell.kind);
                put8(bytes, cell.param2);
            });
    }
    put_runs(
        bytes, block.lights().size() == 1, [&](int index) { return block.light(index); },
        [&](PackedLight light) { put8(bytes, light); });
    return bytes;
}

Value range(const ParticleSpawner::Range<Vec3>& range) {
    return Value::List{triple(range.min), triple(range.max)};
}

Value range(const ParticleSpawner::Range<double>& range) {
    return Value::List{range.min, range.max};
}

std::string_view name_of(Visual visual) {
    switch (visual) {
        case Visual::sprite: return "sprite";
        case Visual::upright_sprite: return "upright_sprite";
        case Visual::cube: return "cube";
        case Visual::mesh: return "mesh";
        case Visual::item: return "item";
    }
    return {};
}

// Rounds to the nearest, so 1.239 becomes 124. An int has room for about 21 million units either
// way.
int in_hundredths(double number) {
    return static_cast<int>(std::lround(number * 100));
}

}  // namespace

std::string make(std::string_view type, Value::Table fields) {
    fields.emplace("type", type);
    return serialize(std::move(fields));
}

Value triple(Vec3 vector) {
    return Value::List{vector.x, vector.y, vector.z};
}

Value stacks(std::span<const ItemStack> stacks) {
    return Value::list_of(stacks, [](const ItemStack& stack) -> Value {
        // An empty stack still takes its place in the list, so that those after it keep their
        // positions.
        if (stack.empty()) return {};
        return Value::Table{{"name", stack.name}, {"count", stack.count}, {"wear", stack.wear}};
    });
}

std::string sound(const PlayedSound& played) {
    Value::Table fields{
        {"name", played.sound.name}, {"gain", played.sound.gain}, {"hear_distance", played.hear_distance}};
    if (!played.listener) fields["position"] = triple(played.position);
    if (played.source) fields["object"] = played.source.id();
    return make("sound", std::move(fields));
}

std::string particles(const ParticleSpawner& spawner) {
    return make("particles", {{"amount", spawner.amount},
                              {"seconds", spawner.seconds},
                              {"position", range(spawner.position)},
                              {"velocity", range(spawner.velocity)},
                              {"acceleration", range(spawner.acceleration)},
                              {"lifetime", range(spawner.lifetime)},
                              {"size", range(spawner.size)},
                              {"texture", spawner.texture}});
}

std::string time(const Clock& clock) {
    return make("time", {{"time_of_day", clock.time_of_day()}, {"daylight", clock.daylight()}});
}

std::string block_record(Pos pos, const Block& block) {
    return record(pos, block, true);
}

std::string light_record(Pos pos, const Block& block) {
    return record(pos, block, false);
}

// Reads the cells now and not when they changed, so one that changed twice goes out with its
// latest content.
std::string cells(const Map& map, const std::vector<Pos>& positions) {
    return make("cells", {{"cells", Value::list_of(positions, [&](Pos pos) {
                               const Cell cell = map.cell(pos);
                               return Value::List{pos.x, pos.y, pos.z, cell.kind, cell.param2};
                           })}});
}

Value::List hovers(const Block& block) {
    Value::List nodes;
    for (const auto& [index, metadata] : block.metadata)
        if (auto text = metadata->hover_text(); !text.empty() || metadata->has_node_screen())
            nodes.emplace_back(Value::List{index, std::move(text), metadata->has_node_screen()});
    return nodes;
}

// Has no type, unlike what make() gives, and leaves out the position and yaw, which ObjectPlace
// carries. The player and attachment fields are there only for objects that have them.
std::string object_look(const Object& object) {
    const Appearance& appearance = object.appearance();
    const Animation& animation = object.animation();
    const auto [min, max] = object.body().box;
    Value::Table look{
        {"id", object.id()},
        {"visual", name_of(appearance.visual)},
        {"mesh", appearance.mesh},
        {"textures", Value::list_of(appearance.textures)},
        {"size", Value::List{appearance.size.x, appearance.size.y}},
        {"visible", appearance.visible},
        {"footsteps", appearance.footsteps},
        {"spins", appearance.spins},
        {"box", Value::List{min.x, min.y, min.z, max.x, max.y, max.z}},
        {"animation", Value::Table{{"first", animation.frames.first},
                                   {"last", animation.frames.last},
                                   {"frames_per_second", animation.frames_per_second}}},
    };
    if (object.is_player()) look["player"] = object.as_player().name();
    if (const Object parent = object.parent())
        look["attachment"] =
            Value::Table{{"parent", parent.id()}, {"offset", triple(object.attachment_offset())}};
    return serialize(std::move(look));
}

// The remainder brings the yaw between -pi and pi, however often the object has turned: 7 becomes
// about 0.717, and so 72.
ObjectPlace ObjectPlace::of(const Object& object) {
    const auto [x, y, z] = object.position();
    return {{in_hundredths(x), in_hundredths(y), in_hundredths(z),
             in_hundredths(std::remainder(object.yaw(), 2 * pi))}};
}

// Thousands of these are written in every step, so they go by way of neither a Value nor a fraction.
void ObjectPlace::encode(ObjectId id, std::string& text) const {
    // Enough for the brackets, an id of up to 12 characters and four numbers, each with a comma,
    // at most 11 characters and the exponent: 1 + 12 + 4 * 15 + 1 = 74.
    std::array<char, 96> letters{'['};
    const auto put = [](char* at, std::int64_t number) { return std::to_chars(at, at + 12, number).ptr; };
    char* end = put(letters.data() + 1, id);
    for (const int number : hundredths) {
        *end++ = ',';
        // The exponent puts the point back without any fraction being written: 1234e-2 is 12.34.
        // Object 7 at 1.5, 64, -3.25 with no yaw becomes [7,150e-2,6400e-2,-325e-2,0e-2].
        end = std::ranges::copy(std::string_view("e-2"), put(end, number)).out;
    }
    *end++ = ']';
    // Replaces what the string held, so a caller can use the same one for many objects.
    text.assign(letters.data(), end);
}

}  // namespace ostwyn::messages
