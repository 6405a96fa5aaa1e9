/*
 * Generates chunks from the world's seed and finds the cell where players start. `prepare` has to
 * run before `generate`, which fills an empty chunk with flat or natural ground, scatters the ores
 * and lights the result. The natural shape comes from a Geography built anew for each call, so
 * calls share no state that they change. The search for a start uses the same Geography but needs
 * no materials.
 */
#include "engine/terrain/terrain.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/facing.h"
#include "engine/core/hash.h"
#include "engine/terrain/ground.h"
#include "engine/terrain/ores.h"
#include "engine/terrain/vegetation.h"

namespace ostwyn {

using namespace terrain;

namespace {

/// The shape of a world, whatever it is made of.
class Geography {
public:
    explicit Geography(std::uint64_t seed)
        : landscape_(seed), caves_(seed), vegetation_(seed, landscape_, caves_) {}
    // The vegetation refers to this object's own landscape and caves, and a copy's would still
    // point at the original.
    Geography(const Geography&) = delete;
    Geography& operator=(const Geography&) = delete;

    /// Fills a chunk of air under open sky.
    void shape(Chunk& chunk, const Materials& materials, Random& random) const {
        // A chunk of sky keeps the open sky flags that it was created with.
        if (is_sky(chunk.area)) return;
        const Columns columns(landscape_, chunk.area);
        Draft draft(chunk);
        // The order matters: trees need finished ground, and lava basins come after the tunnels so
        // that none is cut through them.
        lay_ground(draft, columns, materials);
        add_gravel_pockets(draft, materials, random);
        caves_.carve(draft, columns);
        add_lava_caverns(draft, materials, random);
        vegetation_.plant(draft, columns, materials);

        for (int i = 0; i < chunk_edge * chunk_edge; ++i) {
            const Column& column = columns.under(chunk.area.min + Pos{i % chunk_edge, 0, i / chunk_edge});
            // The sea counts as a surface too: over ground at y -10, a chunk that ends at y -1 is
            // not under open sky.
            chunk.under_open_sky[i] = std::max(column.height, sea_level) <= chunk.area.max.y;
        }
    }

    /// The cell above the ground, where that is low, open grassland well above the sea.
    std::optional<Pos> place_to_stand(int x, int z) const {
        constexpr int highest_start = 24;
        const Column column = landscape_.column(x, z);
        const Pos feet{x, column.height + 1, z};
        // Heights from 3 to 24 pass. The tree test comes last, since it has to work out several
        // plots.
        if (column.cover != Cover::grassland || column.height <= sea_level + 1 ||
            column.height > highest_start || caves_.opens_at(x, z, column) ||
            !vegetation_.trees_near({feet, feet}).empty())
            return std::nullopt;
        return feet;
    }

private:
    bool is_sky(const Area& area) const {
        // Such a chunk may hold sea, however low its ground.
        if (area.min.y <= sea_level) return false;
        // For a chunk from y 80 this is 64: ground there has a tree's foot at 65, and the tree may
        // reach 80.
        const int lowest_root = area.min.y - tallest_tree - 1;
        // Trees rooted just outside the area can lean their crowns into it.
        const Pos margin{widest_crown, 0, widest_crown};
        return lowest_root > highest_ground ||
               lowest_root > landscape_.height_bound({area.min - margin, area.max + margin});
    }

    // Declared before the vegetation, which is built with references to both the landscape and the
    // caves.
    Landscape landscape_;
    Caves caves_;
    Vegetation vegetation_;
};

Chunk empty_chunk(Pos place, bool under_open_sky) {
    Chunk chunk{.area = cells_of_chunk(place)};
    chunk.blocks.resize(blocks_of(chunk.area).volume());
    std::ranges::generate(chunk.blocks, [] { return std::make_unique<Block>(); });
    chunk.under_open_sky.assign(chunk_edge * chunk_edge, under_open_sky);
    return chunk;
}

}  // namespace

struct Terrain::Prepared {
    Materials materials;
    std::vector<OreScatter> ores;
    std::vector<KindTraits> traits;
};

Terrain::Terrain(Items& items, std::uint64_t seed, bool flat) : items_(items), seed_(seed), flat_(flat) {}

// Defined here because destroying `prepared_` needs the complete type.
Terrain::~Terrain() = default;

void Terrain::add_ore(Ore ore) {
    ores_.push_back(std::move(ore));
}

Noise Terrain::noise(NoiseShape shape) const {
    return {seed_, shape};
}

// An ore is dropped if it or its host is not a node. Ores added later have no effect until this
// runs again.
void Terrain::prepare() {
    std::vector<OreScatter> scatters;
    for (const Ore& ore : ores_) {
        const ItemDef &kind = items_.kind(ore.ore), &host = items_.kind(ore.host);
        if (kind.is_node() && host.is_node()) scatters.emplace_back(ore, kind.id, host.id);
    }
    prepared_ = std::make_unique<Prepared>(Prepared{Materials(items_), std::move(scatters), items_.traits()});
}

Chunk Terrain::generate(Pos place) const {
    if (!prepared_) throw std::logic_error("terrain was asked for before all packages had loaded");
    // Seeding by place makes a chunk independent of the order in which chunks are generated.
    Random random(hash_at(scrambled(seed_), place));
    Chunk chunk = empty_chunk(place, cells_of_chunk(place).max.y >= 0);
    // Drawn first, so that it does not depend on how many numbers the terrain uses up.
    chunk.seed = static_cast<std::uint32_t>(random.bits());

    Draft draft(chunk);
    if (flat_)
        lay_flat_ground(draft, prepared_->materials);
    else
        Geography(seed_).shape(chunk, prepared_->materials, random);
    for (const OreScatter& ore : prepared_->ores) ore.place(draft, random);
    // Light comes last because it depends on the final cells.
    light_chunk(chunk, prepared_->traits);
    return chunk;
}

Pos Terrain::spawn_cell() const {
    if (flat_) return {0, 1, 0};
    const Geography geography(seed_);
    // Outwards along a spiral that visits the land evenly.
    constexpr double golden_angle = 2.399963, stride = 2;
    // The radius grows with the square root, so each turn adds the same area: turn 100 lies 20
    // cells out, turn 400 lies 40. The search ends only when a place is found.
    for (int turn = 0;; ++turn) {
        const Pos pos = cell_of(yaw_direction(turn * golden_angle) * (stride * std::sqrt(turn)));
        if (const auto feet = geography.place_to_stand(pos.x, pos.z)) return *feet;
    }
}

}  // namespace ostwyn
