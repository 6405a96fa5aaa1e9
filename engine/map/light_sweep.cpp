/*
 * Computes a block's spread light without a queue. `swept_levels` unpacks one channel, takes in
 * the light at the faces of the loaded neighbours, then three times sweeps along one axis and
 * turns the cube; `swept_light` packs both channels together again. One round is enough because,
 * with nothing in the way, a shortest path between two cells can follow each axis in turn.
 */
#include "engine/map/light_sweep.h"

#include <algorithm>

#include "engine/map/light_flood.h"

namespace ostwyn {
namespace {

using Layer = std::array<std::int8_t, layer_size>;
using Levels = std::array<Layer, block_edge>;

// A dark neighbour offers -1, which never wins over a level of 0 or more. Full sunlight loses one
// even downwards, so sunny columns must already be stored in the block.
void take_light(std::int8_t& level, int neighbour_level) {
    level = std::max(level, static_cast<std::int8_t>(neighbour_level - 1));
}

/// Whole layers at a time, which the compiler turns into vector instructions.
void sweep_up_and_down(Levels& levels) {
    const auto pass_on = [](const Layer from, Layer& to) {
        for (int i = 0; i < layer_size; ++i) take_light(to[i], from[i]);
    };
    // Each layer reads one that this pass has already raised, so 10 in layer 3 reaches layer 5 as
    // 8 in one go.
    for (int y = 1; y < block_edge; ++y) pass_on(levels[y - 1], levels[y]);
    for (int y = block_edge - 1; y > 0; --y) pass_on(levels[y], levels[y - 1]);
}

/// Each axis takes the place of the next, so three turns bring them all back.
Levels turned(const Levels& levels) {
    // The axes y, z, x become z, x, y: cell 53 of layer 2 (z 3, x 5) goes to cell 82 of layer 3.
    Levels result;
    for (int i = 0; i < layer_size; ++i)
#pragma GCC unroll 16
        for (int y = 0; y < block_edge; ++y)
            result[i / block_edge][i % block_edge * block_edge + y] = levels[y][i];
    return result;
}

std::int8_t& at(Levels& levels, int index) {
    return levels[index / layer_size][index % layer_size];
}

Levels swept_levels(const LoadedBlock& block, Channel channel) {
    Levels levels;
    for (int index = 0; index < block_volume; ++index)
        at(levels, index) = static_cast<std::int8_t>(level_of(block.content->light(index), channel));
    for (Side side = 0; side < side_count; ++side) {
        if (!block.neighbours[side]) continue;
        const Block& neighbour = *block.neighbours[side]->content;
        for (int n = 0; n < layer_size; ++n)
            take_light(at(levels, index_on_side(side, n)),
                       level_of(neighbour.light(index_on_side(opposite(side), n)), channel));
    }
    if (levels == Levels{}) return levels;
    for (int axis = 0; axis < 3; ++axis) {
        sweep_up_and_down(levels);
        levels = turned(levels);
    }
    return levels;
}

}  // namespace

std::array<PackedLight, block_volume> swept_light(const LoadedBlock& block) {
    Levels sun = swept_levels(block, Channel::sun), node = swept_levels(block, Channel::node);
    std::array<PackedLight, block_volume> lights;
    for (int y = 0; y < block_edge; ++y)
        for (int i = 0; i < layer_size; ++i) lights[y * layer_size + i] = pack_light(sun[y][i], node[y][i]);
    return lights;
}

}  // namespace ostwyn
