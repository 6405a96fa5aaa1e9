/*
 * Measures the first character by its lead byte, then decodes it to refuse overlong forms,
 * surrogates and codes past U+10FFFF.
 */
#include "engine/core/utf8.h"

namespace ostwyn {

std::size_t first_character_size(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC0 || lead > 0xF4 || text.size() < size) return 0;

    // Keeps the lead's payload bits: E2 80 A8 starts with 2 and ends as 0x2028.
    char32_t code = lead & 0x7FU >> size;
    for (const char next : text.substr(1, size - 1)) {
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3FU);
    }
    constexpr char32_t least_of_size[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool is_surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < least_of_size[size] || code > 0x10FFFF || is_surrogate ? 0 : size;
}

}  // namespace ostwyn
