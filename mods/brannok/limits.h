#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/map/chunk.h"

// An operation runs within one step and keeps all that it touches in memory, so its size is bounded.
namespace ostwyn::brannok {

/// Why an operation has changed nothing.
enum class Refusal { too_large, beyond_the_world };

/// What an operation counts, or why it has refused.
class Count {
public:
    Count(std::int64_t cells) : cells_(cells) {}
    Count(Refusal refusal) : refusal_(refusal) {}

    explicit operator bool() const { return cells_.has_value(); }
    std::int64_t operator*() const { return *cells_; }
    Refusal refusal() const { return refusal_; }

private:
    std::optional<std::int64_t> cells_;
    Refusal refusal_ = Refusal::too_large;
};

inline constexpr int max_chunks = 512;
/// No longer line of cells fits into so many chunks.
inline constexpr int max_length = max_chunks * chunk_edge;
/// Corners may leave the world, but only so far that the volume between any two can still be counted.
inline constexpr int max_coordinate = 1'000'000;
/// A node with metadata, or the item that a dug node drops, takes hundreds of times a plain cell's memory.
inline constexpr std::int64_t max_heavy_nodes = 250'000;
inline constexpr std::size_t max_file_bytes = std::size_t{128} << 20U;

/// Whether writing so many nodes of the kind would build too much metadata.
bool is_too_heavy(const ItemDef& kind, std::int64_t nodes);

/// Loads the boxes, unless together they touch too many chunks.
[[nodiscard]] bool load_within_limit(Map& map, const std::vector<Area>& boxes);
/// The same for boxes that must lie wholly inside the world. Loads nothing when it refuses.
[[nodiscard]] std::optional<Refusal> load_inside_world(Map& map, const std::vector<Area>& boxes);

struct PlacedNode {
    Pos pos;
    Node node;
};

/// Loads the cells and sets them in order, unless they are too many or lie too far apart.
[[nodiscard]] bool place_within_limit(Map& map, const std::vector<PlacedNode>& nodes);

}  // namespace ostwyn::brannok
