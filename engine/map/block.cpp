#include "engine/map/block.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace ostwyn {
namespace {

template <class T>
bool all_alike(std::span<const T> values) {
    static_assert(std::has_unique_object_representations_v<T>);
    return values.front() == values.back() &&
           std::memcmp(values.data(), values.data() + 1, values.size_bytes() - sizeof(T)) == 0;
}

template <class T>
std::vector<T> compacted(std::span<const T> values) {
    if (all_alike(values)) return {values.front()};
    return {values.begin(), values.end()};
}

}  // namespace

Block::Block(Cell everywhere) {
    fill(everywhere);
}

Block::Block(std::span<const Cell, block_volume> cells) {
    set_cells(cells);
}

void Block::set(int index, Cell cell) {
    const Cell former = get(index);
    if (former == cell) return;
    cells_.resize(block_volume, former);
    cells_[index] = cell;
    if (former.kind != cell.kind) {
        ++count_of(cell.kind).count;
        if (--count_of(former.kind).count == 0)
            std::erase_if(kinds_, [](KindCount held) { return held.count == 0; });
    }
    if (kinds_.size() == 1 && all_alike(cells())) fill(cell);
}

void Block::fill(Cell cell) {
    cells_ = std::vector{cell};
    kinds_ = {{cell.kind, block_volume}};
}

void Block::set_cells(std::span<const Cell, block_volume> cells) {
    if (all_alike<Cell>(cells)) return fill(cells.front());
    cells_.assign(cells.begin(), cells.end());
    kinds_.clear();
    for (auto run = cells_.begin(); run != cells_.end();) {
        const KindId kind = run->kind;
        const auto end = std::find_if(run, cells_.end(), [kind](Cell cell) { return cell.kind != kind; });
        count_of(kind).count += static_cast<std::uint16_t>(end - run);
        run = end;
    }
}

bool Block::holds_any(const KindSet& wanted) const {
    return std::ranges::any_of(kinds_, [&](KindCount held) { return wanted.contains(held.kind); });
}

void Block::set_light(int index, PackedLight light) {
    if (lights_.size() == 1) {
        const PackedLight everywhere = lights_.front();
        if (light == everywhere) return;
        lights_.resize(block_volume, everywhere);
    }
    lights_[index] = light;
}

void Block::compact_light() {
    if (lights_.size() > 1 && all_alike(lights())) lights_ = std::vector{lights_.front()};
}

void Block::set_lights(std::span<const PackedLight> lights) {
    lights_ = compacted(lights);
}

Block::KindCount& Block::count_of(KindId kind) {
    const auto found = std::ranges::find(kinds_, kind, &KindCount::kind);
    return found != kinds_.end() ? *found : kinds_.emplace_back(KindCount{kind, 0});
}

}  // namespace ostwyn
