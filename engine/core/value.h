#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/geometry.h"

namespace ostwyn {

/// Nested plain data: nil, a flag, a number, a text, a list or a table. Reading never fails: what is absent
/// or of another type reads as nothing, so a record is checked in the same breath as it is read.
class Value {
public:
    using List = std::vector<Value>;
    using Table = std::map<std::string, Value, std::less<>>;

    Value() = default;
    template <std::same_as<bool> Flag>  // exactly bool: a pointer must not turn into a flag
    Value(Flag flag) : data_(flag) {}
    template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>) Value(Number number)
        : data_(static_cast<double>(number)) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(List list) : data_(std::move(list)) {}
    Value(Table table) : data_(std::move(table)) {}
    /// A table of x, y and z.
    Value(Vec3 point);
    Value(Pos pos) : Value(pos.centre()) {}
    /// Nil when absent.
    template <class T>
    Value(const std::optional<T>& maybe) : Value(maybe ? Value(*maybe) : Value()) {}

    /// A list of the elements, each converted by `to_value`.
    static Value list_of(const auto& elements, auto to_value) {
        List list;
        for (const auto& element : elements) list.emplace_back(to_value(element));
        return list;
    }
    static Value list_of(const auto& elements) {
        return list_of(elements, [](const auto& element) { return Value(element); });
    }

    bool is_nil() const { return std::holds_alternative<std::monostate>(data_); }
    bool is_list() const { return std::holds_alternative<List>(data_); }
    bool is_table() const { return std::holds_alternative<Table>(data_); }

    std::optional<bool> flag() const;
    std::optional<double> number() const;
    /// A number without a fraction that an int can hold.
    std::optional<int> whole() const;
    std::optional<std::string> text() const;
    /// From a table of x, y and z, or a list of three numbers.
    std::optional<Vec3> point() const;
    std::optional<Pos> pos() const;
    /// Empty when this is no list, or no table.
    const List& list() const;
    const Table& table() const;
    /// Nil when the key is absent or this is no table.
    const Value& operator[](std::string_view key) const;

    /// Makes this a table if it is none.
    void set(std::string key, Value value);

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, double, std::string, List, Table> data_;
};

/// One line of JSON with sorted keys. Numbers read back exactly.
std::string serialize(const Value& value);
/// Nothing for a text that is malformed or nested too deeply.
std::optional<Value> deserialize(std::string_view text);

}  // namespace ostwyn
