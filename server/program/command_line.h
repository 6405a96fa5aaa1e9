#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace ostwyn {

struct CommandLine {
    std::filesystem::path world = "world";
    std::filesystem::path mods = OSTWYN_MODS_FOLDER;
    std::filesystem::path client = OSTWYN_CLIENT_FOLDER;
    std::optional<std::uint64_t> seed;
    std::string listen = "127.0.0.1";
    std::uint16_t port = 8420;
    int view_range = 8;
};

/// Gives the exit status instead when it has printed the help, the version or a complaint.
std::variant<CommandLine, int> read_command_line(int count, const char* const* arguments);

}  // namespace ostwyn
