/*
 * Reads TOML files in two ways. `read_settings` keeps the structure and types by walking the tree
 * with `value_of`, while `Config` flattens each top-level entry to text with `text_of` and
 * interprets it only when a getter asks. Faults in the files end in a `std::runtime_error`, and
 * those with a place in the text go through `fail`.
 */
#include "engine/core/config.h"

#include <toml++/toml.h>

#include <stdexcept>

#include "engine/core/disk.h"
#include "engine/core/text.h"

namespace ostwyn {
namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const toml::source_region& where,
                       std::string_view fault) {
    throw std::runtime_error(concat(file.string(), ":", where.begin.line, ": ", fault));
}

toml::table parse(const std::filesystem::path& file) {
    const auto content = read_file(file);
    if (!content) throw std::runtime_error(concat(file.string(), ": the file cannot be read"));
    try {
        return toml::parse(*content);
    } catch (const toml::parse_error& fault) {
        // Gives a syntax error the same form as the other faults. `fail` does not return, so no
        // path leaves without a table.
        fail(file, fault.source(), fault.description());
    }
}

// Calls itself for the elements of lists and tables, so a bad value at any depth is reported at
// its own line.
Value value_of(const toml::node& node, const std::filesystem::path& file) {
    if (const auto* flag = node.as_boolean()) return flag->get();
    if (const auto* whole = node.as_integer()) return whole->get();
    if (const auto* text = node.as_string()) return text->get();
    if (const auto* number = node.as_floating_point()) {
        // TOML itself permits `inf` and `nan`.
        if (!std::isfinite(number->get())) fail(file, node.source(), "a number must be finite");
        return number->get();
    }
    if (const auto* list = node.as_array())
        return Value::list_of(*list, [&](const toml::node& element) { return value_of(element, file); });
    // With the other types handled above, only dates and times are left besides tables.
    if (!node.is_table()) fail(file, node.source(), "a date or a time must stand in quotes");

    Value::Table table;
    for (const auto& [key, entry] : *node.as_table()) table.emplace(key.str(), value_of(entry, file));
    return table;
}

std::string text_of(const toml::node& node, const std::filesystem::path& file) {
    // Integers are turned into text directly, without the detour through `Value`.
    if (const auto* whole = node.as_integer()) return concat(whole->get());  // a seed needs every digit
    const Value value = value_of(node, file);
    if (const auto text = value.text()) return *text;
    if (const auto number = value.number()) return number_text(*number);
    if (const auto flag = value.flag()) return *flag ? "true" : "false";
    // Reached by lists and tables. A `[section]` in a configuration file is a table too, so keys
    // must stand at the top level.
    fail(file, node.source(), "expected a text, a number, true or false, not a list or a table");
}

}  // namespace

Value read_settings(const std::filesystem::path& file) {
    return value_of(parse(file), file);
}

Config Config::from_file(const std::filesystem::path& file) {
    Config config;
    // One entry that has no text form makes the whole load throw; no partly filled `Config` is
    // returned.
    for (const auto& [key, node] : parse(file)) config.set(std::string(key.str()), text_of(node, file));
    return config;
}

std::optional<std::string> Config::text(std::string_view key) const {
    // The map's `std::less<>` lets it search by the view without building a string.
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::optional<double> Config::number(std::string_view key) const {
    return parse_number(text(key).value_or(""));
}

std::optional<bool> Config::flag(std::string_view key) const {
    const auto value = text(key);
    if (!value) return std::nullopt;
    return reads_as_yes(*value);
}

void Config::set(std::string key, std::string value) {
    // Replaces an earlier value, so the last `set` of a key counts.
    values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace ostwyn
