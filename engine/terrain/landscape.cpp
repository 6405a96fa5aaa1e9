#include "engine/terrain/landscape.h"

#include <algorithm>

#include "engine/core/hash.h"
#include "engine/terrain/terrain.h"

namespace ostwyn::terrain {
namespace {

constexpr int highest_desert = 29;
/// Thick enough to hold up a sea bed of sand and to keep the sea out on the steepest coast.
constexpr int cave_roof = 6;

/// 0 up to `low` and 1 from `high`, with an eased rise between.
double ramp(double value, double low, double high) {
    const double way = std::clamp((value - low) / (high - low), 0.0, 1.0);
    return way * way * (3 - 2 * way);
}

}  // namespace

Landscape::Landscape(std::uint64_t seed)
    : seed_(seed),
      land_(seed, {.seed_offset = 1, .octaves = 4, .persistence = 0.45, .scale = 170}),
      swell_(seed, {.seed_offset = 2, .octaves = 2, .persistence = 0.4, .scale = 29}),
      highlands_(seed, {.seed_offset = 3, .octaves = 2, .scale = 130}),
      peaks_(seed, {.seed_offset = 4, .octaves = 3, .persistence = 0.45, .scale = 47}),
      climate_(seed, {.seed_offset = 5, .octaves = 3, .persistence = 0.4, .scale = 190}),
      beaches_(seed, {.seed_offset = 6, .octaves = 2, .scale = 61}),
      patches_(seed, {.seed_offset = 7, .octaves = 2, .scale = 23}),
      woods_(seed, {.seed_offset = 8, .octaves = 2, .scale = 73}) {}

int Landscape::height(int x, int z) const {
    // A little extra land around the origin gives new players somewhere to stand.
    const double land = land_.at(x, z) + 0.3 * (1 - ramp(Vec3{1.0 * x, 0, 1.0 * z}.length(), 0, 120));
    const double inland = ramp(land, -0.35, 0.45);
    const double plain = 5 + land * (land < 0 ? 13 : 7) + swell_.at(x, z) * (1 + 2 * inland);
    const double hilly = inland * ramp(highlands_.at(x, z), 0.05, 0.95);
    const double hills = hilly > 0 ? hilly * (27 + 12 * peaks_.at(x, z)) : 0;
    return std::clamp(static_cast<int>(std::floor(plain + hills)), lowest_ground, highest_ground);
}

Cover Landscape::cover(int x, int z, int height) const {
    if (height < sea_level) return Cover::sand;
    // The jitter frays the borders between climates.
    const double climate = climate_.at(x, z) + 0.04 * fraction_of(hash_at(seed_, {x, 0, z}));
    if (climate > 0.47 && height <= highest_desert) return Cover::desert;
    if (height <= sea_level + 2 && beaches_.at(x, z) > 0.3 * (height - sea_level)) return Cover::sand;
    if (patches_.at(x, z) > 1.15) return Cover::gravel;
    return climate < -0.43 ? Cover::jungle : Cover::grassland;
}

Column Landscape::column(int x, int z) const {
    Column column{.height = height(x, z)};
    column.cover = cover(x, z, column.height);
    const double patch = patches_.at(x, z);
    column.soil_depth = patch > 0 ? 4 : 3;
    // Loose ground would fall into an entrance, and one by the shore would let the sea in.
    const bool is_firm = column.cover == Cover::grassland || column.cover == Cover::jungle;
    const bool may_open = is_firm && column.height >= sea_level + cave_roof && patch < -0.1;
    column.cave_ceiling = may_open ? column.height : column.height - cave_roof;
    return column;
}

int Landscape::height_bound(const Area& area) const {
    constexpr int spacing = 8, rise_between_samples = 8;
    int highest = lowest_ground;
    for (int x = area.min.x; x < area.max.x + spacing; x += spacing)
        for (int z = area.min.z; z < area.max.z + spacing; z += spacing)
            highest = std::max(highest, height(x, z));
    return highest + rise_between_samples;
}

double Landscape::woodedness(int x, int z) const {
    return ramp(woods_.at(x, z), -0.1, 0.8);
}

Columns::Columns(const Landscape& landscape, const Area& area) : area_(area) {
    constexpr int deepest_feature = lowest_ground - cave_roof;
    columns_.reserve(chunk_edge * chunk_edge);
    for (int z = area.min.z; z <= area.max.z; ++z)
        for (int x = area.min.x; x <= area.max.x; ++x)
            columns_.push_back(area.max.y < deepest_feature ? Column() : landscape.column(x, z));
}

}  // namespace ostwyn::terrain
