#pragma once

#include <array>
#include <vector>

#include "engine/items/items.h"
#include "engine/map/loaded_blocks.h"

namespace ostwyn {

inline constexpr int layer_size = block_edge * block_edge;

/// Sunlight and node light spread independently of each other.
enum class Channel { sun, node };

constexpr int level_of(PackedLight light, Channel channel) {
    return channel == Channel::sun ? sunlight_of(light) : node_light_of(light);
}

constexpr int light_given(const KindTraits& kind, Channel channel) {
    return channel == Channel::node ? kind.light : 0;
}

constexpr bool lets_light_in(const KindTraits& kind) {
    return kind.light_passes || kind.sunlight_passes;
}

/// The light that a cell of this kind gets from the neighbour on one side.
constexpr int light_received(const KindTraits& kind, Side from, int neighbour_level) {
    if (neighbour_level == full_sunlight && from == top_side && kind.sunlight_passes) return full_sunlight;
    return lets_light_in(kind) && neighbour_level > 0 ? neighbour_level - 1 : 0;
}

/// A cell by its block and its index, from which its neighbours are reached without a lookup.
struct CellRef {
    /// Null when it is not loaded.
    LoadedBlock* block;
    int index;

    CellRef beside(Side side) const {
        const int shift = index_shift(side), along = index >> shift & 15;
        const int next = side % 2 == 0 ? along + 1 : along - 1;
        return {next == (next & 15) ? block : block->neighbours[side], index ^ (along ^ (next & 15))
                                                                                   << shift};
    }
    KindId kind() const { return block->content->get(index).kind; }
    PackedLight light() const { return block->content->light(index); }

    /// Where the side's axis lies in an index.
    static constexpr int index_shift(Side side) { return side < 2 ? 8 : side < 4 ? 0 : 4; }
};

/// The index of the nth cell on one side of a block.
constexpr int index_on_side(Side side, int n) {
    const int shift = CellRef::index_shift(side), lower_bits = (1 << shift) - 1;
    return (n & ~lower_bits) << 4 | (side % 2 == 0 ? 15 : 0) << shift | (n & lower_bits);
}

/// Puts a block on the list of those whose light changed, once.
void note_light_change(LoadedBlock& block, std::vector<LoadedBlock*>& changed);

/// Mends one channel cell by cell, outwards from the cells that it is shown: first it takes away all light
/// that may have lost its source, then it spreads what is left.
class LightFlood {
public:
    LightFlood(Channel channel, const std::vector<KindTraits>& traits, std::vector<LoadedBlock*>& changed)
        : channel_(channel), traits_(traits), changed_(changed) {}

    /// The cell may be too bright or too dark.
    void check(CellRef cell);
    /// The same, but the cell keeps light that may come from a block that is not loaded. Else loading block
    /// by block would darken and relight every edge, and each would be saved and sent again.
    void check_stored(CellRef cell);
    /// The cell's neighbours may be too dark.
    void spread_from(CellRef cell) { bright_[level(cell)].push_back(cell); }

    void run();

private:
    struct Darkened {
        CellRef cell;
        int former_level;
    };

    int level(CellRef cell) const { return level_of(cell.light(), channel_); }
    int own_level(CellRef cell) const { return light_given(traits_[cell.kind()], channel_); }
    int due_level(CellRef cell) const;
    void correct(CellRef cell, int due);
    void set_level(CellRef cell, int level);
    void darken(CellRef cell);
    void darken_neighbours(Darkened darkened);
    void brighten(CellRef cell, int level);
    void brighten_neighbours(CellRef cell, int level);

    Channel channel_;
    const std::vector<KindTraits>& traits_;
    std::vector<LoadedBlock*>& changed_;
    std::vector<Darkened> darkened_;
    /// By level. The brightest spread first, so that no cell is brightened twice.
    std::array<std::vector<CellRef>, full_sunlight + 1> bright_;
};

}  // namespace ostwyn
