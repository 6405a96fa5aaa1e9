#include "mods/brannok/regions.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ostwyn::brannok {
namespace {

struct Content {
    Node node;
    std::optional<Metadata> metadata;
};

Content read(const Map& map, Pos pos) {
    const Metadata* metadata = map.find_meta(pos);
    return {map.node(pos), metadata != nullptr ? std::optional(*metadata) : std::nullopt};
}

/// Reads a node that is about to be written anew. It is not being destroyed, so it must neither spill what it
/// holds nor take its other half with it.
Content lift(Map& map, Pos pos) {
    Content content = read(map, pos);
    if (content.node.kind().on_destruct) map.swap(pos, "air");
    return content;
}

void write(Engine& engine, Pos pos, const Content& content) {
    Map& map = engine.map;
    map.set(pos, content.node);
    if (content.metadata)
        map.meta(pos) = *content.metadata;
    else if (map.find_meta(pos) != nullptr)
        map.meta(pos) = Metadata(engine.items);
}

/// The operations that carry nodes refuse boxes that leave the world, so that a loaded cell is missing only
/// where its block cannot be read.
bool both_exist(const Map& map, Pos a, Pos b) {
    return map.is_loaded(a) && map.is_loaded(b);
}

void exchange(Engine& engine, Pos a, Pos b) {
    if (!both_exist(engine.map, a, b)) return;
    const Content from_a = lift(engine.map, a), from_b = a == b ? from_a : lift(engine.map, b);
    write(engine, b, from_a);
    write(engine, a, from_b);
}

bool holds_more_than(std::int64_t most, const Area& box, auto matches) {
    if (box.volume() <= most) return false;
    for (const Pos pos : box)
        if (matches(pos) && --most < 0) return true;
    return false;
}

bool copies_are_too_heavy(const Map& map, const Area& box, std::int64_t copies) {
    return holds_more_than(max_heavy_nodes / copies, box, [&](Pos pos) {
        return map.kind(pos).on_construct || map.find_meta(pos) != nullptr;
    });
}

/// An amount that leads out of the world from any corner need not be greater.
Pos way_along(Axis axis, std::int64_t amount) {
    constexpr std::int64_t far = 2 * max_coordinate;
    Pos way;
    way[axis] = static_cast<int>(std::clamp(amount, -far, far));
    return way;
}

enum class Source { kept, emptied };

/// Starts at the leading end, so that every cell is read before a write reaches it. A target inside the box
/// has been read already and its content carried on, so it is lifted rather than destroyed; one outside the
/// box is replaced as by any other write.
void shift(Engine& engine, const Area& box, Pos way, Source source) {
    Map& map = engine.map;
    const bool backwards = way >= Pos();
    const Node air = map.make_node("air");
    for (const Pos walked : box) {
        const Pos from = backwards ? box.max - (walked - box.min) : walked, to = from + way;
        if (!both_exist(map, from, to)) continue;
        const bool leaves = source == Source::emptied || from == to;
        const Content content = leaves ? lift(map, from) : read(map, from);
        if (leaves)
            map.set(from, air);
        else if (box.contains(to))
            lift(map, to);
        write(engine, to, content);
    }
}

Pos transposed(Pos pos, Pos origin, Axis first, Axis second) {
    Pos offset = pos - origin;
    std::swap(offset[first], offset[second]);
    return origin + offset;
}

Area transposed(const Area& box, Axis first, Axis second) {
    return {box.min, transposed(box.max, box.min, first, second)};
}

std::pair<Axis, Axis> plane_around(Axis axis) {
    if (axis == Axis::x) return {Axis::z, Axis::y};
    if (axis == Axis::y) return {Axis::x, Axis::z};
    return {Axis::y, Axis::x};
}

}  // namespace

bool is_node_name(const Items& items, std::string_view name) {
    const ItemDef* kind = items.find(name);
    return kind != nullptr && kind->is_node() && kind->id != ignore_id;
}

std::string completed_name(const Items& items, std::string_view name) {
    return concat(is_node_name(items, name) ? "" : "default:", name);
}

Count set(Engine& engine, Pos a, Pos b, std::string_view name) {
    const Area box = sort_pos(a, b);
    const Node node = engine.map.make_node(name).with_param2(0);
    if (is_too_heavy(node.kind(), box.volume()) || !load_within_limit(engine.map, {box}))
        return Refusal::too_large;
    engine.map.fill(box, node);
    return box.volume();
}

Count replace(Engine& engine, Pos a, Pos b, std::string_view search, std::string_view replacement) {
    Map& map = engine.map;
    const Area box = sort_pos(a, b);
    const std::string sought = completed_name(engine.items, search);
    const Node node = map.make_node(completed_name(engine.items, replacement)).with_param2(0);
    if (!load_within_limit(map, {box})) return Refusal::too_large;

    const auto is_sought = [&](Pos pos) { return map.name(pos) == sought; };
    if (node.kind().on_construct && holds_more_than(max_heavy_nodes, box, is_sought))
        return Refusal::too_large;
    return map.replace(box, sought, node);
}

Count dig(Engine& engine, Pos a, Pos b) {
    const Area box = sort_pos(a, b);
    const auto is_diggable = [&](Pos pos) { return engine.map.kind(pos).diggable; };
    if (!load_within_limit(engine.map, {box}) || holds_more_than(max_heavy_nodes, box, is_diggable))
        return Refusal::too_large;
    for (const Pos pos : box) engine.actions.dig(pos);
    return box.volume();
}

Count copy(Engine& engine, Pos a, Pos b, Axis axis, std::int64_t amount) {
    const Area box = sort_pos(a, b);
    const Pos way = way_along(axis, amount);
    if (const auto refusal = load_inside_world(engine.map, {box, box.shifted(way)})) return *refusal;
    if (copies_are_too_heavy(engine.map, box, 1)) return Refusal::too_large;
    shift(engine, box, way, Source::kept);
    return box.volume();
}

Count move(Engine& engine, Pos a, Pos b, Axis axis, std::int64_t amount) {
    const Area box = sort_pos(a, b);
    const Pos way = way_along(axis, amount);
    if (const auto refusal = load_inside_world(engine.map, {box, box.shifted(way)})) return *refusal;
    shift(engine, box, way, Source::emptied);
    return box.volume();
}

Count stack(Engine& engine, Pos a, Pos b, Axis axis, std::int64_t count) {
    const Area box = sort_pos(a, b);
    if (count == 0) return box.volume();
    const std::int64_t copies = std::abs(count), length = box.size()[axis] * (count / copies);
    const Area last = box.shifted(way_along(axis, length * copies));
    const Area all{std::min(box.min, last.min), std::max(box.max, last.max)};
    if (const auto refusal = load_inside_world(engine.map, {all})) return *refusal;
    if (copies_are_too_heavy(engine.map, box, copies)) return Refusal::too_large;

    for (std::int64_t i = 1; i <= copies; ++i) shift(engine, box, way_along(axis, length * i), Source::kept);
    return box.volume();
}

Count transpose(Engine& engine, Pos a, Pos b, Axis first, Axis second) {
    const Area box = sort_pos(a, b);
    if (const auto refusal = load_inside_world(engine.map, {box, transposed(box, first, second)}))
        return *refusal;
    for (const Pos pos : box) {
        // The walk comes upon a pair twice when both of its cells lie in the box.
        const Pos partner = transposed(pos, box.min, first, second);
        if (pos[first] < partner[first] || !box.contains(partner)) exchange(engine, pos, partner);
    }
    return box.volume();
}

Count flip(Engine& engine, Pos a, Pos b, Axis axis) {
    const Area box = sort_pos(a, b);
    if (const auto refusal = load_inside_world(engine.map, {box})) return *refusal;
    Area half = box;
    half.max[axis] = box.min[axis] + (box.max[axis] - box.min[axis]) / 2;
    for (const Pos pos : half) {
        Pos partner = pos;
        partner[axis] = box.min[axis] + box.max[axis] - pos[axis];
        exchange(engine, pos, partner);
    }
    return half.volume();
}

Count rotate(Engine& engine, Pos a, Pos b, Axis axis, int degrees) {
    const auto [first, second] = plane_around(axis);
    const int angle = (degrees % 360 + 360) % 360;

    // The second step touches no cell that the first did not, so it is refused only with the first, and a
    // rotation is never left half done.
    if (angle == 180) {
        if (const Count flipped = flip(engine, a, b, first); !flipped) return flipped;
        flip(engine, a, b, second);
    } else if (angle == 90 || angle == 270) {
        if (const Count exchanged = transpose(engine, a, b, first, second); !exchanged) return exchanged;
        const Area turned = transposed(sort_pos(a, b), first, second);
        flip(engine, turned.min, turned.max, angle == 90 ? second : first);
    }
    return volume(a, b);
}

}  // namespace ostwyn::brannok
