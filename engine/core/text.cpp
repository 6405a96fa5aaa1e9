/*
 * Reads numbers, positions and flags from text, writes numbers and positions, and cuts, joins and
 * cleans strings. The number readers share one parser that must consume the whole text, and a
 * position is built from split pieces that each pass through the number reader. Text that does not
 * parse gives an empty optional, not an exception. `trim` and `after_prefix` return views into the
 * caller's text, which must outlive them.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "engine/core/utf8.h"

namespace ostwyn {
namespace {

constexpr std::string_view white_space = " \t\n\v\f\r";

template <class Number>
std::optional<Number> parse_all(std::string_view text) {
    // `from_chars` takes no plus sign, so one is dropped here. In "+-5" it stays, and the parse
    // fails instead of giving -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, number);
    if (fault != std::errc() || stop != end) return std::nullopt;
    return number;
}

char lower_case(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

/// The control characters of ASCII and Latin-1, and Unicode's line and paragraph separators.
bool is_control(std::string_view character) {
    // Views compare byte by byte as unsigned, so the two-byte range covers U+0080 to U+009F, and
    // no multi-byte character counts as less than a space.
    return character < " " || character == "\x7F" || (character >= "\xC2\x80" && character <= "\xC2\x9F") ||
           character == "\xE2\x80\xA8" || character == "\xE2\x80\xA9";
}

std::string escaped(char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    switch (byte) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        default: return {'\\', 'x', digits[byte >> 4 & 15], digits[byte & 15]};
    }
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
    text = trim(text);
    auto number = parse_all<double>(text);
    // A number too close to zero to hold is taken as zero; only one too large to hold is no number. The
    // standard library reads a long double on to a terminating zero, past the end that it is given, so it
    // gets a copy that ends in one.
    if (const auto wide = number ? std::nullopt : parse_all<long double>(std::string(text));
        wide && std::abs(*wide) < 1)
        number = static_cast<double>(*wide);
    // `from_chars` also reads "inf" and "nan"; they end here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::optional<int> parse_whole(std::string_view text) {
    return parse_all<int>(text);
}

std::optional<Vec3> parse_pos(std::string_view text) {
    text = trim(text);
    if (text.starts_with('(') && text.ends_with(')')) text = text.substr(1, text.size() - 2);
    const auto pieces = split(text, ",");
    // `split` drops empty pieces, so "1,,2,3" would pass as three numbers but for the count of
    // commas.
    if (pieces.size() != 3 || std::ranges::count(text, ',') != 2) return std::nullopt;
    const auto x = parse_number(pieces[0]), y = parse_number(pieces[1]), z = parse_number(pieces[2]);
    if (!x || !y || !z) return std::nullopt;
    return Vec3{*x, *y, *z};
}

bool reads_as_yes(std::string_view text) {
    constexpr std::string_view words[] = {"true", "yes", "on", "1"};
    return std::ranges::any_of(
        words, [&](std::string_view word) { return std::ranges::equal(trim(text), word, {}, lower_case); });
}

// Fourteen digits hide rounding noise: 0.1 + 0.2 is written as 0.3.
std::string number_text(double number) {
    if (number == 0) return "0";  // never "-0"
    char digits[32];
    return {digits, std::to_chars(digits, std::end(digits), number, std::chars_format::general, 14).ptr};
}

std::string pos_text(Pos pos) {
    return pos_text(pos.centre());
}

std::string pos_text(Vec3 point) {
    return concat("(", point.x, ",", point.y, ",", point.z, ")");
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    for (auto start = text.find_first_not_of(separators); start != text.npos;) {
        const auto end = text.find_first_of(separators, start);
        pieces.emplace_back(text.substr(start, end - start));
        // After the last piece `end` is npos; the search from there finds nothing and the loop
        // ends.
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const auto& piece : pieces) {
        // Compares addresses, not contents, so a piece equal to the first still gets its
        // separator.
        if (&piece != pieces.data()) text += separator;
        text += piece;
    }
    return text;
}

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(white_space);
    // Blank text has no first character to keep, and `substr` would throw on npos.
    if (first == text.npos) return "";
    return text.substr(first, text.find_last_not_of(white_space) + 1 - first);
}

std::optional<std::string_view> after_prefix(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return std::nullopt;
    return text.substr(prefix.size());
}

std::string replace_all(std::string text, std::string_view search, std::string_view replacement) {
    // An empty search is found at once without moving `done`, so the loop would never end.
    if (search.empty()) return text;
    std::string result;
    std::size_t done = 0;
    for (auto at = text.find(search); at != text.npos; at = text.find(search, done)) {
        // Copies the stretch before the match. Replacements are not searched again: "aa" to "a"
        // turns "aaaa" into "aa".
        result.append(text, done, at - done).append(replacement);
        done = at + search.size();
    }
    result.append(text, done);
    return result;
}

bool is_plain_name(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return (lower_case(c) >= 'a' && lower_case(c) <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

bool is_valid_utf8(std::string_view text) {
    while (const auto size = first_character_size(text)) text.remove_prefix(size);
    // The loop stops at the end or at the first malformed byte; only the end leaves nothing.
    return text.empty();
}

std::string on_one_line(std::string_view text) {
    std::string line;
    while (!text.empty()) {
        const auto size = first_character_size(text);
        // A malformed start counts as one byte, so the loop advances and the bytes after it are
        // tried afresh.
        const auto character = text.substr(0, std::max<std::size_t>(size, 1));
        if (size > 0 && (character == "\t" || !is_control(character)))
            line += character;
        else
            for (const char byte : character) line += escaped(byte);
        text.remove_prefix(character.size());
    }
    return line;
}

}  // namespace ostwyn
