#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/noise.h"
#include "engine/map/chunk.h"

namespace ostwyn {

inline constexpr int sea_level = 1;

/// Clusters of one node kind scattered through another.
struct Ore {
    std::string ore;
    /// The only kind that it replaces.
    std::string host;
    /// Cells of volume for each cluster.
    int scarcity = 1;
    /// How many of a cluster's cells become ore, on average.
    int per_cluster = 1;
    /// The edge of a cluster's cube.
    int size = 1;
    int lowest = -world_limit, highest = world_limit;
    /// The height range also holds mirrored about y 0.
    bool absheight = false;
    int param2 = 0;
};

struct NewChunk {
    Area area;
    std::uint32_t seed;
};

/// The terrain generator. It takes its materials from the aliases "mapgen_stone", "mapgen_dirt" and so on,
/// and leaves out those that no package names.
class Terrain {
public:
    /// Flat terrain is "mapgen_cobble" at y 0 and below, under open sky.
    Terrain(Items& items, std::uint64_t seed, bool flat);
    ~Terrain();

    /// Ores are placed in the order in which they were added.
    void add_ore(Ore ore);
    const std::vector<Ore>& ores() const { return ores_; }
    /// A noise that follows the world's seed.
    Noise noise(NoiseShape shape) const;

    /// Runs once for each chunk, on the game's thread, when the chunk has entered the map.
    Event<const NewChunk&> on_generated{"a new chunk's callback"};

    // The rest is for the engine.

    /// Looks up the materials and ores, once all packages have loaded.
    void prepare();
    /// The chunk with its ores and its light. Any thread may call this, and the same seed gives the same
    /// chunk.
    Chunk generate(Pos chunk) const;
    /// The cell above dry, open ground near the origin.
    Pos spawn_cell() const;

private:
    struct Prepared;

    Items& items_;
    std::uint64_t seed_;
    bool flat_;
    std::vector<Ore> ores_;
    /// All that `generate` needs of the registries, copied so that other threads never read those.
    std::unique_ptr<const Prepared> prepared_;
};

}  // namespace ostwyn
