/*
 * Adds plants and nyancats to newly generated chunks, and offers ore placement to older packages.
 * register_decoration hooks decorate to the terrain, and decorate runs three surface passes, each
 * with its own noise and rule, before it places nyancats. The rules find the ground, test its name
 * and then set nodes. Random generators start from the seeds passed in, so the order of draws is
 * part of the result: adding or moving one changes what a given seed produces.
 */
#include "mods/default/decoration.h"

#include <cmath>

#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

// The amount is floored and raised by one to get the tries: a noise of 0.5 gives 45 * 0.5 - 20 =
// 2.5 and so 3 tries, while 0.2 gives -11 and so none.
constexpr SurfacePass papyrus_pass{354, 0.7, 8, [](double n) { return 45 * n - 20; }, 1};
constexpr SurfacePass cactus_pass{230, 0.6, 16, [](double n) { return 6 * n - 3; }, 1};
// Cubing keeps the sign, so noise below zero gives no tries, and above zero they climb steeply:
// 0.5 gives 2 and 1 gives 10.
constexpr SurfacePass grass_pass{329, 0.6, 16, [](double n) { return 9 * n * n * n; }, 1};

constexpr int highest_decorated_ground = 30;
constexpr int highest_nyancat = -32;

// Whatever is not air counts as ground, water and plants included. The search starts at y 30, so
// where the terrain is higher it returns the cell at 30 itself.
std::optional<Pos> find_ground(const Map& map, int x, int z) {
    for (Pos pos{x, highest_decorated_ground, z}; pos.y >= 0; pos = pos.below())
        if (map.cell(pos).kind != air_id) return pos;
    return std::nullopt;
}

void make_column(Map& map, Pos foot, int size, std::string_view plant) {
    // The test comes before each placement, so a blocked first cell means that nothing is placed.
    for (int up = 0; up < size && map.kind(foot.above(up)).replaceable; ++up) map.set(foot.above(up), plant);
}

Area within_heights(const Area& chunk, int lowest, int highest) {
    return chunk.overlap({{chunk.min.x, lowest, chunk.min.z}, {chunk.max.x, highest, chunk.max.z}});
}

void decorate(const Terrain& terrain, Map& map, const NewChunk& chunk) {
    run_surface_pass(terrain, chunk, papyrus_pass, [&](int x, int z, Random& random) {
        const Pos bank{x, sea_level, z};
        if (map.name(bank) == "default:dirt_with_grass" && map.find_near(bank, 1, {"default:water_source"}))
            make_papyrus(map, bank.above(), random.between(2, 4));
    });
    run_surface_pass(terrain, chunk, cactus_pass, [&](int x, int z, Random& random) {
        // find_ground is enough here, because make_cactus stops at a blocked cell by itself. The
        // grass rule sets its node directly and so needs find_open_ground.
        const auto ground = find_ground(map, x, z);
        if (ground && map.name(*ground) == "default:desert_sand")
            make_cactus(map, ground->above(), random.between(3, 4));
    });
    // Runs after the cactus pass. A column that has just got a cactus now yields that cactus as
    // its ground, which matches neither name below, so it is left alone.
    run_surface_pass(terrain, chunk, grass_pass, [&](int x, int z, Random& random) {
        const auto ground = find_open_ground(map, x, z);
        if (!ground) return;
        if (map.name(*ground) == "default:desert_sand") map.set(ground->above(), "default:dry_shrub");
        if (map.name(*ground) == "default:dirt_with_grass")
            map.set(ground->above(), concat("default:grass_", random.between(1, 5)));
    });
    generate_nyancats(map, chunk.seed, chunk.area);
}

}  // namespace

void run_surface_pass(const Terrain& terrain, const NewChunk& chunk, const SurfacePass& pass,
                      const std::function<void(int, int, Random&)>& rule) {
    const auto [low, high] = chunk.area;
    // The chunk has to span y 0 to 2, or no column is tried.
    if (high.y < 2 || low.y > 0) return;

    const Noise noise = terrain.noise(
        {.seed_offset = pass.noise_seed, .octaves = 3, .persistence = pass.persistence, .scale = 100});
    const int edge = pass.division_edge;
    // Divisions are laid out from the chunk's low corner: 80 nodes with an edge of 16 give 5 by 5
    // of them.
    for (int x0 = low.x; x0 <= high.x; x0 += edge) {
        for (int z0 = low.z; z0 <= high.z; z0 += edge) {
            Random random(std::uint64_t{chunk.seed} + pass.generator_seed);
            const int tries = static_cast<int>(std::floor(pass.amount(noise.at(x0, z0)))) + 1;
            for (int tried = 0; tried < tries; ++tried) {
                const int x = random.between(x0, x0 + edge);
                const int z = random.between(z0, z0 + edge);
                // The rule shares this generator, so its own draws shift the columns that are
                // tried after it.
                rule(x, z, random);
            }
        }
    }
}

std::optional<Pos> find_open_ground(const Map& map, int x, int z) {
    const auto ground = find_ground(map, x, z);
    return ground && map.kind(ground->above()).replaceable ? ground : std::nullopt;
}

void make_papyrus(Map& map, Pos foot, int size) {
    make_column(map, foot, size, "default:papyrus");
}

void make_cactus(Map& map, Pos foot, int size) {
    make_column(map, foot, size, "default:cactus");
}

void make_nyancat(Map& map, Pos pos, int facedir, int length) {
    if (facedir < 0 || facedir > 3) facedir = 0;
    map.set(pos, "default:nyancat", facedir);
    for (int behind = 1; behind <= length; ++behind)
        map.set(pos + facing_direction(facedir) * behind, "default:nyancat_rainbow", facedir);
}

void generate_nyancats(Map& map, std::uint64_t seed, const Area& chunk) {
    const Area deep = within_heights(chunk, -world_limit, highest_nyancat);
    const auto [low, high] = deep;
    Random random(seed + 9324342);
    // One try for each 4096 nodes: a cube of 80 has 512000, which makes 125.
    for (auto tries = deep.volume() / (16 * 16 * 16); tries > 0; --tries) {
        if (random.between(0, 1000) != 0) continue;
        // The bounds hold for the head alone; the rainbow may reach past the chunk.
        const Pos head{random.between(low.x, high.x), random.between(low.y, high.y),
                       random.between(low.z, high.z)};
        // Drawn in its own statement, since C++ does not fix the order in which a call's arguments
        // are evaluated, and two draws in one call could change places.
        const int facedir = random.between(0, 3);
        make_nyancat(map, head, facedir, random.between(3, 15));
    }
}

void generate_ore(Engine& engine, const OlderOre& ore, const Area& chunk, std::uint64_t seed) {
    engine.log.action("WARNING: default.generate_ore is deprecated");
    const Area window = within_heights(chunk, ore.height_min, ore.height_max);
    // The window has to be taller than a cluster, or nothing is placed.
    if (ore.chunk_size >= window.size().y) return;

    // An area includes both of its corners, so a cluster with an edge of 3 extends by 2. Taking
    // the extent off the maximum keeps the whole cluster inside the window.
    const Pos extent = Pos{1, 1, 1} * (ore.chunk_size - 1);
    const Pos low = window.min, high = window.max - extent;
    // Whole division: an edge of 3 with 8 ore cells gives 27 / 8 = 3, so about one cell in three.
    // More ore than cells would give 0.
    const int chance = ore.chunk_size * ore.chunk_size * ore.chunk_size / ore.ore_per_chunk;
    Random random(seed);
    for (auto clusters = static_cast<int>(ore.chunks_per_volume * static_cast<double>(window.volume()));
         clusters > 0; --clusters) {
        const int y = random.between(low.y, high.y);
        const Pos corner{random.between(low.x, high.x), y, random.between(low.z, high.z)};
        // The draw comes before the name test, so each cell uses one draw whatever it holds, and
        // the pattern does not depend on the map.
        for (const Pos pos : Area{corner, corner + extent})
            if (random.one_in(chance) && engine.map.name(pos) == ore.wherein) engine.map.set(pos, ore.name);
    }
}

void register_decoration(Engine& engine) {
    engine.terrain.on_generated.add(
        [&engine](const NewChunk& chunk) { decorate(engine.terrain, engine.map, chunk); });
}

}  // namespace ostwyn::default_
