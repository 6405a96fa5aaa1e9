/*
 * Writes a value as JSON text and reads it back. Writing recurses through tables and lists and
 * appends every piece to one string. For reading, the parser reports events to a Reader, which
 * keeps a stack of the lists and tables still open and puts each finished one into the one around
 * it. An event that returns false ends the read with nothing, not with a partial value.
 */
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/utf8.h"
#include "engine/core/value.h"

namespace ostwyn {
namespace {

// Reading accepts 64 containers within each other; opening the 65th stops the parser.
constexpr std::size_t max_depth = 64;

void write_number(std::string& out, double number) {
    // JSON has no form for infinities and NaN.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char digits[32];
    // Below 2^63 the cast to a 64-bit integer is defined. Whole numbers take that way so that
    // 100000 is written in full, not as 1e+05; negative zero loses its sign.
    const bool is_whole = std::abs(number) < 0x1p63 && number == std::trunc(number);
    out.append(digits, is_whole
                           ? std::to_chars(digits, std::end(digits), static_cast<std::int64_t>(number)).ptr
                           : std::to_chars(digits, std::end(digits), number).ptr);
}

/// The bytes at the start of a text that may stand between quotes as they are.
std::size_t plain_prefix_size(std::string_view text) {
    std::size_t size = 0;
    while (size < text.size()) {
        const auto byte = static_cast<unsigned char>(text[size]);
        if (byte < ' ' || byte == '"' || byte == '\\') break;
        const auto character = byte < 0x80 ? 1 : first_character_size(text.substr(size));
        if (character == 0) break;
        size += character;
    }
    return size;
}

void write_escape(std::string& out, unsigned char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    if (byte >= 0x80)
        out += "\\ufffd";  // no part of any character
    else if (byte >= ' ')
        out += {'\\', static_cast<char>(byte)};
    else if (byte == '\n')
        out += "\\n";
    else
        out += {'\\', 'u', '0', '0', digits[byte >> 4], digits[byte & 15]};
}

void write_text(std::string& out, std::string_view text) {
    out += '"';
    while (true) {
        const auto plain = plain_prefix_size(text);
        out += text.substr(0, plain);
        if (plain == text.size()) break;
        write_escape(out, static_cast<unsigned char>(text[plain]));
        text.remove_prefix(plain + 1);
    }
    out += '"';
}

/// Ends a list or table, in place of the comma after its last entry.
void close_with(std::string& out, char bracket) {
    // An empty container ends in its opening bracket, which stays.
    if (out.back() == ',') out.pop_back();
    out += bracket;
}

void write(std::string& out, const Value& value) {
    if (const auto number = value.number()) return write_number(out, *number);
    if (const auto text = value.text()) return write_text(out, *text);
    if (value.is_table()) {
        out += '{';
        for (const auto& [key, entry] : value.table()) {
            write_text(out, key);
            out += ':';
            write(out, entry);
            out += ',';
        }
        close_with(out, '}');
    } else if (value.is_list()) {
        out += '[';
        for (const auto& element : value.list()) {
            write(out, element);
            out += ',';
        }
        close_with(out, ']');
    } else {
        out += value.is_nil() ? "null" : *value.flag() ? "true" : "false";
    }
}

/// Builds a value from the parser's events. Returning false stops the parser.
class Reader final : public nlohmann::json_sax<nlohmann::json> {
public:
    Value result;

    bool null() override { return add({}); }
    bool boolean(bool flag) override { return add(flag); }
    bool number_integer(number_integer_t number) override { return add(number); }
    bool number_unsigned(number_unsigned_t number) override { return add(number); }
    bool number_float(number_float_t number, const string_t&) override { return add(number); }
    bool string(string_t& text) override { return add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        // The key waits in its container while its value, perhaps a whole table, is read.
        open_.back().key = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return false;
    }

private:
    struct Container {
        bool is_table;
        Value::List list;
        Value::Table table;
        std::string key;
    };

    // Puts a finished value where it belongs: into the innermost open container, or into the
    // result when none is open. A key that occurs twice keeps its last value.
    bool add(Value value) {
        if (open_.empty())
            result = std::move(value);
        else if (auto& inner = open_.back(); inner.is_table)
            inner.table.insert_or_assign(inner.table.end(), std::move(inner.key), std::move(value));
        else
            inner.list.push_back(std::move(value));
        return true;
    }

    bool open(bool is_table) {
        open_.push_back({is_table});
        return open_.size() <= max_depth;
    }

    bool close() {
        auto& inner = open_.back();
        // The contents are moved out before the container is popped, and it is popped before the
        // add, so that the value lands in the one around it.
        Value value = inner.is_table ? Value(std::move(inner.table)) : Value(std::move(inner.list));
        open_.pop_back();
        return add(std::move(value));
    }

    std::vector<Container> open_;
};

}  // namespace

std::string serialize(const Value& value) {
    std::string out;
    write(out, value);
    return out;
}

std::optional<Value> deserialize(std::string_view text) {
    if (text.find('\0') != text.npos) return std::nullopt;  // the parser would take it for the end
    Reader reader;
    if (!nlohmann::json::sax_parse(text, &reader)) return std::nullopt;
    // A member is not moved from implicitly; without the move this would copy the whole value.
    return std::move(reader.result);
}

}  // namespace ostwyn
