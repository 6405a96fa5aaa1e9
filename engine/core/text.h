#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace ostwyn {

/// The whole text as a decimal number with optional sign, fraction and exponent; white space around it is
/// allowed. Nothing for any other text, an overflow, an infinity or a NaN.
std::optional<double> parse_number(std::string_view text);
/// The whole text as digits with an optional sign. Nothing for any other text or an overflow.
std::optional<int> parse_whole(std::string_view text);
/// Three numbers between commas, with or without parentheses and blanks.
std::optional<Vec3> parse_pos(std::string_view text);
/// "true", "yes", "on" and "1", in any case.
bool reads_as_yes(std::string_view text);

/// Up to 14 significant digits without trailing zeros; in exponent form from 1e+14 and below 0.0001.
std::string number_text(double number);
/// "(1,-2,3)"
std::string pos_text(Pos pos);
std::string pos_text(Vec3 point);

/// The pieces between any of the separators; empty pieces are dropped.
std::vector<std::string> split(std::string_view text, std::string_view separators = " ");
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
/// Without the white space at both ends.
std::string_view trim(std::string_view text);
/// What follows the prefix, when the text begins with it.
std::optional<std::string_view> after_prefix(std::string_view text, std::string_view prefix);
std::string replace_all(std::string text, std::string_view search, std::string_view replacement);
/// One or more ASCII letters, digits, "_" and "-": safe in a file name.
bool is_plain_name(std::string_view text);

bool is_valid_utf8(std::string_view text);
/// Control characters but the tab, line breaks among them, are written as escapes such as "\n".
std::string on_one_line(std::string_view text);

namespace detail {
inline void append(std::string& text, std::string_view piece) {
    text += piece;
}
inline void append(std::string& text, char piece) {
    text += piece;
}
inline void append(std::string& text, std::integral auto piece) {
    text += std::to_string(piece);
}
inline void append(std::string& text, double piece) {
    text += number_text(piece);
}
inline void append(std::string& text, Pos piece) {
    text += pos_text(piece);
}
inline void append(std::string& text, Vec3 piece) {
    text += pos_text(piece);
}
}  // namespace detail

/// Joins texts, numbers and positions: concat("grass_", 3, " at ", pos).
std::string concat(const auto&... pieces) {
    std::string text;
    (detail::append(text, pieces), ...);
    return text;
}

}  // namespace ostwyn
