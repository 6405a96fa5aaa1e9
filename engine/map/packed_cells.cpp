/*
 * Stores a block's cells in one of three forms: a single cell, a palette with one byte of code per
 * place, or, when the palette would overflow, all cells in the palette without codes. The
 * constructor from a span chooses the form. `set` and `fill` edit in place where they can, and
 * otherwise unpack, change and build anew. The counts in `kinds_` must follow each change of the
 * cells.
 */
#include "engine/map/packed_cells.h"

#include <algorithm>
#include <string_view>

#include "engine/map/all_alike.h"

namespace ostwyn {
namespace {

constexpr std::size_t largest_palette = 256;

}  // namespace

PackedCells::PackedCells(Cell everywhere) : palette_{everywhere}, kinds_{{everywhere.kind, block_volume}} {}

PackedCells::PackedCells(std::span<const Cell> cells) {
    if (all_alike(cells)) {
        *this = PackedCells(cells.front());
        return;
    }
    std::vector<std::uint8_t> codes(block_volume);
    bool fits = true;
    for (int start = 0, end = 0; start < block_volume; start = end) {
        const Cell cell = cells[start];
        const auto code = code_of(cell);
        fits &= code.has_value();
        // `code_of` is asked once per run of equal cells. After a failure the codes are useless
        // and get dropped, but the loop goes on, because the counts by kind are needed in either
        // form.
        for (; end < block_volume && cells[end] == cell; ++end) codes[end] = code.value_or(0);
        count_of(cell.kind).count += static_cast<std::uint16_t>(end - start);
    }
    if (fits)
        codes_ = std::move(codes);
    else
        palette_.assign(cells.begin(), cells.end());
}

void PackedCells::set(int index, Cell cell) {
    const Cell former = get(index);
    if (former == cell) return;
    // Codes of 0 all point at the sole palette entry. This must come before `code_of` adds a
    // second one, after which the block no longer looks uniform.
    if (is_uniform()) codes_.assign(block_volume, 0);

    if (codes_.empty()) {
        palette_[index] = cell;
    } else if (const auto code = code_of(cell)) {
        codes_[index] = *code;
    } else {
        // A new palette leaves out what the block no longer holds.
        std::vector<Cell> all = unpacked();
        all[index] = cell;
        *this = PackedCells(all);
        // The constructor has counted the kinds afresh, so the adjustment below must not run as
        // well.
        return;
    }

    if (former.kind != cell.kind) {
        ++count_of(cell.kind).count;
        if (--count_of(former.kind).count == 0)
            std::erase_if(kinds_, [](KindCount held) { return held.count == 0; });
    }
    // Cells of one kind may still differ in their params, so they are compared, but only once a
    // single kind is left. Equal codes mean equal cells, as no cell is in the palette twice.
    if (kinds_.size() == 1 && (codes_.empty() ? all_alike<Cell>(palette_) : all_alike<std::uint8_t>(codes_)))
        *this = PackedCells(cell);
}

// The box must lie within the block, or its rows would run into others. The result is the rise in
// places that hold `cell`: filling 2 by 2 by 2 where 3 already match gives 5.
int PackedCells::fill(int corner, Pos size, Cell cell) {
    const auto for_each_row = [&](auto visit) {
        for (int y = 0; y < size.y; ++y)
            for (int z = 0; z < size.z; ++z) visit(corner + (y * block_edge + z) * block_edge);
    };
    if (is_uniform() && get(0) == cell) return 0;
    if (is_uniform()) codes_.assign(block_volume, 0);

    const auto code = codes_.empty() ? std::nullopt : code_of(cell);
    if (!code) {
        std::vector<Cell> all = unpacked();
        const auto held = std::ranges::count(all, cell);
        for_each_row([&](int row) { std::fill_n(all.begin() + row, size.x, cell); });
        *this = PackedCells(all);
        return static_cast<int>(std::ranges::count(all, cell) - held);
    }

    const int held = count_code(*code);
    for_each_row([&](int row) { std::fill_n(codes_.begin() + row, size.x, *code); });
    // The overwritten codes may have been of several kinds, so the counts are rebuilt. Palette
    // entries can share a kind, hence the adding up, and unused entries are skipped lest a kind be
    // listed with a count of 0.
    kinds_.clear();
    for (std::size_t entry = 0; entry < palette_.size(); ++entry)
        if (const int count = count_code(static_cast<std::uint8_t>(entry)); count > 0)
            count_of(palette_[entry].kind).count += static_cast<std::uint16_t>(count);
    const int now_held = count_code(*code);
    if (now_held == block_volume) *this = PackedCells(cell);
    return now_held - held;
}

std::vector<Cell> PackedCells::unpacked() const {
    if (codes_.empty()) return palette_;
    std::vector<Cell> all(block_volume);
    std::ranges::transform(codes_, all.begin(),
                           [palette = palette_.data()](int code) { return palette[code]; });
    return all;
}

std::vector<int> PackedCells::indices_of(const KindSet& wanted, int first, int last) const {
    std::vector<int> found;
    if (codes_.empty()) {
        for (int index = first; index <= last; ++index)
            if (wanted.contains(get(index).kind)) found.push_back(index);
        return found;
    }

    // Searching a text for a character passes over what lies between at the speed of vector instructions.
    const std::string_view codes(reinterpret_cast<const char*>(codes_.data()), last + 1U);
    for (std::size_t entry = 0; entry < palette_.size(); ++entry) {
        if (!wanted.contains(palette_[entry].kind)) continue;
        const auto code = static_cast<char>(entry);
        const auto earlier = std::ssize(found);
        for (auto at = codes.find(code, first); at != codes.npos; at = codes.find(code, at + 1))
            found.push_back(static_cast<int>(at));
        // Each entry's hits ascend, but those of different entries interleave. With codes 0, 1, 0
        // and both wanted, {0, 2} and {1} merge into {0, 1, 2}.
        std::ranges::inplace_merge(found, found.begin() + earlier);
    }
    return found;
}

std::optional<std::uint8_t> PackedCells::code_of(Cell cell) {
    const std::size_t code = std::ranges::find(palette_, cell) - palette_.begin();
    // Only a cell that is missing from a full palette gets 256 here, so the codes given out are 0
    // to 255 and fit a byte.
    if (code == largest_palette) return std::nullopt;
    if (code == palette_.size()) palette_.push_back(cell);
    return static_cast<std::uint8_t>(code);
}

int PackedCells::count_code(std::uint8_t code) const {
    // A fixed length and a narrow sum let the compiler use vector instructions.
    std::uint16_t count = 0;
    for (int index = 0; index < block_volume; ++index) count += codes_[index] == code;
    return count;
}

// The reference lasts only until the next call, which may grow `kinds_`. A new entry starts at 0,
// for the caller to raise.
PackedCells::KindCount& PackedCells::count_of(KindId kind) {
    const auto found = std::ranges::find(kinds_, kind, &KindCount::kind);
    return found != kinds_.end() ? *found : kinds_.emplace_back(KindCount{kind, 0});
}

}  // namespace ostwyn
