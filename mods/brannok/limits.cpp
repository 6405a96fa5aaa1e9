/*
 * Decides whether an operation is small enough, and loads the map for it. All checks come before
 * the first load or write, so a refusal leaves the nodes unchanged.
 */
#include "mods/brannok/limits.h"

#include <unordered_set>

namespace ostwyn::brannok {

bool is_too_heavy(const ItemDef& kind, std::int64_t nodes) {
    return kind.on_construct && nodes > max_heavy_nodes;
}

namespace {

bool touch_too_many_chunks(const std::vector<Area>& boxes) {
    // A set, so that a chunk shared by several boxes counts once. Stopping at the first chunk over
    // the limit keeps even an enormous box cheap to refuse.
    std::unordered_set<Pos, PosHash> chunks;
    for (const Area& box : boxes)
        for (const Pos chunk : chunks_of(box)) {
            chunks.insert(chunk);
            if (chunks.size() > max_chunks) return true;
        }
    return false;
}

}  // namespace

bool load_within_limit(Map& map, const std::vector<Area>& boxes) {
    if (touch_too_many_chunks(boxes)) return false;
    for (const Area& box : boxes) map.load(box);
    return true;
}

std::optional<Refusal> load_inside_world(Map& map, const std::vector<Area>& boxes) {
    if (touch_too_many_chunks(boxes)) return Refusal::too_large;
    // The world is itself a box, so two opposite corners inside it prove the rest inside.
    for (const Area& box : boxes)
        if (!whole_world.contains(box.min) || !whole_world.contains(box.max))
            return Refusal::beyond_the_world;
    for (const Area& box : boxes) map.load(box);
    return std::nullopt;
}

bool place_within_limit(Map& map, const std::vector<PlacedNode>& nodes) {
    std::vector<Area> cells;
    std::int64_t heavy = 0;
    for (const auto& [pos, node] : nodes) {
        cells.push_back({pos, pos});
        if (node.kind().on_construct) ++heavy;
    }
    if (heavy > max_heavy_nodes || !load_within_limit(map, cells)) return false;
    // When a cell is listed twice, its last node stays.
    for (const auto& [pos, node] : nodes) map.set(pos, node);
    return true;
}

}  // namespace ostwyn::brannok
