#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/core/geometry.h"

namespace ostwyn {

/// A map from places to values, for places that come in clusters. Neighbours share a page of memory, so a
/// sweep over many of them does not wait for memory at each, as it would in a hash table.
///
/// A reference stays valid until its place is erased. Even reading is for one thread only, but for
/// `find_unshared`.
template <class T, int edge_bits = 3>
class SparseGrid {
public:
    SparseGrid() = default;
    SparseGrid(const SparseGrid&) = delete;
    SparseGrid& operator=(const SparseGrid&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool contains(Pos pos) const { return find(pos) != nullptr; }

    /// Null when there is none.
    const T* find(Pos pos) const { return value_at(pos); }
    T* find(Pos pos) { return value_at(pos); }
    /// As `find`, but it leaves the last page alone, so that several threads may read at once while nobody
    /// writes.
    const T* find_unshared(Pos pos) const {
        const auto found = pages_.find(page_of(pos));
        return found != pages_.end() && found->second.is_used(slot_of(pos))
                   ? &found->second.values[slot_of(pos)]
                   : nullptr;
    }

    /// Adds a value where there is none.
    T& operator[](Pos pos) {
        Page* page = find_page(pos);
        if (!page) page = last_page_ = &pages_[page_of(pos)];
        size_ += !page->is_used(slot_of(pos));
        page->use(slot_of(pos));
        return page->values[slot_of(pos)];
    }

    void erase(Pos pos) {
        T* value = find(pos);
        if (!value) return;
        *value = T();
        --size_;
        if (last_page_->release(slot_of(pos))) return;
        pages_.erase(page_of(pos));
        last_page_ = nullptr;
    }

    /// Visits each value, in no particular order.
    void for_each(auto visit) const {
        for (const auto& [place, page] : pages_)
            page.for_each_used([&](std::size_t slot) { visit(page.values[slot]); });
    }

    /// Visits each value that lies in the area, with its place, in no particular order. It looks only at the
    /// pages that the area overlaps, or at every page where there are fewer of those.
    void for_each_in(const Area& area, auto visit) const {
        if (area.empty()) return;
        const Area pages{page_of(area.min), page_of(area.max)};
        const auto visit_page = [&](Pos place, const Page& page) {
            const Pos corner = place * edge;
            page.for_each_used([&](std::size_t slot) {
                if (const Pos pos = corner + offset_of(slot); area.contains(pos))
                    visit(pos, page.values[slot]);
            });
        };
        if (pages.volume() > std::ssize(pages_)) {
            for (const auto& [place, page] : pages_)
                if (pages.contains(place)) visit_page(place, page);
            return;
        }
        for (const Pos place : pages)
            if (const auto found = pages_.find(place); found != pages_.end())
                visit_page(place, found->second);
    }

private:
    static constexpr int edge = 1 << edge_bits;
    static constexpr std::size_t page_size = 1 << 3 * edge_bits;

    struct Page {
        static constexpr std::size_t word_bits = 64;

        bool is_used(std::size_t slot) const { return (used[slot / word_bits] >> slot % word_bits & 1) != 0; }
        void use(std::size_t slot) { used[slot / word_bits] |= std::uint64_t{1} << slot % word_bits; }
        /// Whether any slot is still in use.
        bool release(std::size_t slot) {
            used[slot / word_bits] &= ~(std::uint64_t{1} << slot % word_bits);
            return std::ranges::any_of(used, [](std::uint64_t word) { return word != 0; });
        }
        /// A page is mostly empty, so this goes from one used slot to the next.
        void for_each_used(auto visit) const {
            for (std::size_t word = 0; word < used.size(); ++word)
                for (std::uint64_t left = used[word]; left != 0; left &= left - 1)
                    visit(word * word_bits + static_cast<std::size_t>(std::countr_zero(left)));
        }

        std::array<std::uint64_t, (page_size + word_bits - 1) / word_bits> used{};
        std::array<T, page_size> values{};
    };

    static Pos page_of(Pos pos) { return {pos.x >> edge_bits, pos.y >> edge_bits, pos.z >> edge_bits}; }
    static std::size_t slot_of(Pos pos) {
        constexpr int mask = edge - 1;
        return ((pos.y & mask) << edge_bits | (pos.x & mask)) << edge_bits | (pos.z & mask);
    }

    static Pos offset_of(std::size_t slot) {
        constexpr int mask = edge - 1;
        const int index = static_cast<int>(slot);
        return {index >> edge_bits & mask, index >> 2 * edge_bits, index & mask};
    }

    Page* find_page(Pos pos) const {
        if (page_of(pos) != last_place_) {
            last_place_ = page_of(pos);
            const auto found = pages_.find(last_place_);
            last_page_ = found != pages_.end() ? &found->second : nullptr;
        }
        return last_page_;
    }

    T* value_at(Pos pos) const {
        Page* page = find_page(pos);
        return page && page->is_used(slot_of(pos)) ? &page->values[slot_of(pos)] : nullptr;
    }

    mutable std::unordered_map<Pos, Page, PosHash> pages_;
    std::size_t size_ = 0;
    /// The last page that was looked for; null when there is none.
    mutable Pos last_place_;
    mutable Page* last_page_ = nullptr;
};

}  // namespace ostwyn
