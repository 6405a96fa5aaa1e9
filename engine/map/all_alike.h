/*
 * Tests whether a non-empty span repeats one value by comparing its bytes with themselves, shifted
 * by one element.
 */
#pragma once

#include <cstring>
#include <span>
#include <type_traits>

namespace ostwyn {

template <class T>
bool all_alike(std::span<const T> values) {
    static_assert(std::has_unique_object_representations_v<T>);
    return values.front() == values.back() &&
           std::memcmp(values.data(), values.data() + 1, values.size_bytes() - sizeof(T)) == 0;
}

}  // namespace ostwyn
