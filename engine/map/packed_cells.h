#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/items/items.h"
#include "engine/map/node.h"

namespace ostwyn {

inline constexpr int block_edge = 16;
inline constexpr int block_volume = block_edge * block_edge * block_edge;

/// The cells of one block. Each different cell is stored once, in a palette, and each place takes a byte.
/// When all are alike, only that one is stored.
class PackedCells {
public:
    struct KindCount {
        KindId kind;
        std::uint16_t count;
    };

    explicit PackedCells(Cell everywhere = {});
    /// From one cell, or from all of them.
    explicit PackedCells(std::span<const Cell> cells);

    Cell get(int index) const {
        return palette_[codes_.empty() ? index & (palette_.size() - 1) : codes_[index]];
    }
    void set(int index, Cell cell);
    /// The memory that `get` reads, so that it can be asked for ahead.
    std::array<const void*, 2> places_of(int index) const {
        return {palette_.data(), codes_.empty() ? nullptr : codes_.data() + index};
    }
    /// Sets a box of cells, given by its lowest index and its size. Gives how many that changed.
    int fill(int corner, Pos size, Cell cell);
    bool is_uniform() const { return palette_.size() == 1; }
    /// One cell when all are alike, else all of them.
    std::vector<Cell> unpacked() const;

    const std::vector<KindCount>& kinds() const { return kinds_; }
    /// The indices from `first` to `last` whose cells are of a wanted kind, in ascending order.
    std::vector<int> indices_of(const KindSet& wanted, int first = 0, int last = block_volume - 1) const;

private:
    /// The cell's place in the palette, to which a new one is added. Nothing when there is no room for that.
    std::optional<std::uint8_t> code_of(Cell cell);
    KindCount& count_of(KindId kind);
    int count_code(std::uint8_t code) const;

    /// Without codes it holds one cell, or all those of a block that is too varied for them, so that its size
    /// less one masks an index.
    std::vector<Cell> palette_;
    std::vector<std::uint8_t> codes_;
    std::vector<KindCount> kinds_;
};

}  // namespace ostwyn
