#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace ostwyn {

/// Reads a TOML file as a table. Settings are data and are never run.
/// Throws a std::runtime_error that names the file, the line and the fault.
Value read_settings(const std::filesystem::path& file);

/// The server's configuration keys. Every value is a text that its reader interprets.
class Config {
public:
    /// Throws as `read_settings` does, also for a value that is a list or a table.
    static Config from_file(const std::filesystem::path& file);

    std::optional<std::string> text(std::string_view key) const;
    /// Nothing when the key is unset or holds no number.
    std::optional<double> number(std::string_view key) const;
    /// Nothing when the key is unset.
    std::optional<bool> flag(std::string_view key) const;
    bool is_set(std::string_view key) const { return values_.contains(key); }
    /// An unset key counts as no.
    bool is_yes(std::string_view key) const { return flag(key).value_or(false); }

    void set(std::string key, std::string value);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace ostwyn
