#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

// The two formats of region files, which README.md describes. The parsers take any text, need no world, and
// take time in proportion to the text's length.
namespace ostwyn::brannok {

inline constexpr std::size_t max_name_bytes = 256;

/// One node of a region file.
struct Record {
    Pos offset;
    std::string name;
    int param1 = 0, param2 = 0;

    bool operator==(const Record&) const = default;
};

/// Nothing when a number is missing or out of range, or the name is one that no kind could have.
std::optional<Record> checked_record(std::optional<int> x, std::optional<int> y, std::optional<int> z,
                                     std::string_view name, std::optional<int> param1,
                                     std::optional<int> param2);

std::vector<Record> parse_lines(std::string_view text);
/// No records for a text that does not have the old format's structure.
std::vector<Record> parse_old_format(std::string_view text);

}  // namespace ostwyn::brannok
