#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace ostwyn {

/// The file's bytes; nothing when it is no regular file or cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& file);

enum class Readers { usual, owner_only };

/// Writes, syncs and renames, so that the file holds either its old or its new content whatever happens.
[[nodiscard]] std::error_code replace_file(const std::filesystem::path& file, std::string_view content,
                                           Readers readers = Readers::usual);

}  // namespace ostwyn
