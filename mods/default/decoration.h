#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine.h"

namespace ostwyn::default_ {

/// A scattering of plants over a new chunk. The chunk is cut into square divisions, and a noise decides how
/// many columns of each are tried.
struct SurfacePass {
    int noise_seed;
    double persistence;
    int division_edge;
    /// From the noise at the division's corner. There is one try more than this, rounded down.
    double (*amount)(double noise);
    /// Added to the chunk's seed.
    int generator_seed;
};

/// Calls the rule for each column that is tried. Only the chunks around sea level are decorated.
void run_surface_pass(const Terrain& terrain, const NewChunk& chunk, const SurfacePass& pass,
                      const std::function<void(int x, int z, Random&)>& rule);

/// The column's highest node from y 30 down to y 0, if a plant could take the cell above it.
std::optional<Pos> find_open_ground(const Map& map, int x, int z);

/// A column from `foot` upwards, which ends below the first node that cannot be built over.
void make_papyrus(Map& map, Pos foot, int size);
void make_cactus(Map& map, Pos foot, int size);

/// The head at `pos` and the rainbow behind it. A facing outside 0 to 3 counts as 0.
void make_nyancat(Map& map, Pos pos, int facedir, int length);
void generate_nyancats(Map& map, std::uint64_t seed, const Area& chunk);

struct OlderOre {
    std::string name, wherein;
    double chunks_per_volume;
    /// A cluster's edge, and how many of its cells are to be ore, from 1 to all of them.
    int chunk_size, ore_per_chunk;
    int height_min, height_max;
};

/// For older packages; newer ones use `Terrain::add_ore`.
void generate_ore(Engine& engine, const OlderOre& ore, const Area& chunk, std::uint64_t seed);

}  // namespace ostwyn::default_
