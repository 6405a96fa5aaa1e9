/*
 * Checks single records and reads the line format. Words pass through a window of six until they
 * look like a record, so damaged text costs only the records it touches.
 */
#include "mods/brannok/records.h"

#include <array>

#include "mods/brannok/words.h"

namespace ostwyn::brannok {
namespace {

bool is_param(std::optional<int> number) {
    return number && *number >= 0 && *number <= 255;
}

/// A record may begin in the middle of a word.
std::string_view trailing_number(std::string_view word) {
    const std::string_view number = trailing_digits(word);
    // Returning a word that is all digits here also keeps the subtraction below from wrapping. Of
    // "x-12" the result is "-12", of "x12" it is "12".
    if (number.empty() || number == word) return number;
    const std::string_view with_sign = word.substr(word.size() - number.size() - 1);
    return is_signed(with_sign) ? with_sign : number;
}

}  // namespace

std::optional<Record> checked_record(std::optional<int> x, std::optional<int> y, std::optional<int> z,
                                     std::string_view name, std::optional<int> param1,
                                     std::optional<int> param2) {
    // A number that did not fit an int arrives here as nothing and is refused like one left out.
    if (!x || !y || !z || !is_param(param1) || !is_param(param2)) return std::nullopt;
    if (name.empty() || name.size() > max_name_bytes || !is_valid_utf8(name)) return std::nullopt;
    return Record{{*x, *y, *z}, std::string(name), *param1, *param2};
}

std::vector<Record> parse_lines(std::string_view text) {
    std::vector<Record> records;
    std::array<std::string_view, 6> last_words;
    for (skip(text, white_space); !text.empty(); skip(text, white_space)) {
        std::shift_left(last_words.begin(), last_words.end(), 1);
        last_words.back() = take_until(text, white_space);

        const auto [first, y, z, name, param1, last] = last_words;
        const std::string_view x = trailing_number(first), param2 = leading_digits(last);
        // Until six words have been read the first is empty, which ends the test here.
        if (x.empty() || !is_signed(y) || !is_signed(z) || !is_unsigned(param1) || param2.empty()) continue;

        if (auto record = checked_record(parse_whole(x), parse_whole(y), parse_whole(z), name,
                                         parse_whole(param1), parse_whole(param2)))
            records.push_back(std::move(*record));
        // Runs even if the record was refused, as with a param1 of 300, so the line's remains
        // can't form another.
        take_until(text, "\r\n");
        last_words = {};
    }
    return records;
}

}  // namespace ostwyn::brannok
