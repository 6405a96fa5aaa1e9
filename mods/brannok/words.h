#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/text.h"

// The grammar that commands' parameters and region files share.
namespace ostwyn::brannok {

inline constexpr std::string_view white_space = " \t\n\v\f\r";
inline constexpr std::string_view digits = "0123456789";

inline bool is_unsigned(std::string_view word) {
    return !word.empty() && word.find_first_not_of(digits) == std::string_view::npos;
}

inline bool is_signed(std::string_view word) {
    return is_unsigned(word.substr(word.starts_with('+') || word.starts_with('-') ? 1 : 0));
}

/// Nothing for a number with a sign, or one too large to hold.
inline std::optional<int> parse_unsigned(std::string_view word) {
    return is_unsigned(word) ? parse_whole(word) : std::nullopt;
}

inline std::string_view leading_digits(std::string_view word) {
    return word.substr(0, word.find_first_not_of(digits));
}

inline std::string_view trailing_digits(std::string_view word) {
    const auto last_other = word.find_last_not_of(digits);
    return last_other == std::string_view::npos ? word : word.substr(last_other + 1);
}

/// Drops the characters at the front of the text that are among these.
inline void skip(std::string_view& text, std::string_view characters) {
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

/// Takes what stands before the first of the stops off the front of the text.
inline std::string_view take_until(std::string_view& text, std::string_view stops) {
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

}  // namespace ostwyn::brannok
