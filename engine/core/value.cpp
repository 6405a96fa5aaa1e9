/*
 * Reads and edits one variant that holds nil, a flag, a number, a text, a list or a table. Typed
 * reads give an empty optional on another type, and container reads lend a shared empty object, so
 * that lookups can be chained without checks. `set` alone changes a value here.
 */
#include "engine/core/value.h"

#include <limits>

namespace ostwyn {
namespace {

template <class Held>
std::optional<Held> copy_of(const auto& data) {
    if (const auto* held = std::get_if<Held>(&data)) return *held;
    return std::nullopt;
}

template <class Held>
const Held& held_or_empty(const auto& data) {
    // One per type, alive until the program ends, so the returned reference stays valid when the
    // type differs.
    static const Held empty;
    const auto* held = std::get_if<Held>(&data);
    return held ? *held : empty;
}

}  // namespace

Value::Value(Vec3 point) : data_(Table{{"x", point.x}, {"y", point.y}, {"z", point.z}}) {}

std::optional<bool> Value::flag() const {
    return copy_of<bool>(data_);
}

std::optional<double> Value::number() const {
    return copy_of<double>(data_);
}

std::optional<int> Value::whole() const {
    using Limits = std::numeric_limits<int>;
    const auto value = number();
    // NaN fails the floor test, and infinity passes it but fails the range. Both tests must
    // precede the cast, which is undefined outside the range of int. So 3.0 gives 3 and 2.5 gives
    // nothing.
    if (!value || *value != std::floor(*value) || *value < Limits::min() || *value > Limits::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<std::string> Value::text() const {
    return copy_of<std::string>(data_);
}

std::optional<Vec3> Value::point() const {
    const auto coordinate = [&](std::size_t index, std::string_view key) {
        // A list of another length falls through to the key lookup, which finds nil there.
        return (list().size() == 3 ? list()[index] : (*this)[key]).number();
    };
    const auto x = coordinate(0, "x"), y = coordinate(1, "y"), z = coordinate(2, "z");
    if (!x || !y || !z) return std::nullopt;
    return Vec3{*x, *y, *z};
}

std::optional<Pos> Value::pos() const {
    const auto place = point();
    if (!place) return std::nullopt;
    return cell_of(*place);
}

const Value::List& Value::list() const {
    return held_or_empty<List>(data_);
}

const Value::Table& Value::table() const {
    return held_or_empty<Table>(data_);
}

const Value& Value::operator[](std::string_view key) const {
    static const Value nil;
    const auto& entries = table();
    const auto found = entries.find(key);
    return found == entries.end() ? nil : found->second;
}

void Value::set(std::string key, Value value) {
    // An earlier list, text or number is discarded.
    if (!is_table()) data_ = Table();
    std::get<Table>(data_).insert_or_assign(std::move(key), std::move(value));
}

bool Value::operator==(const Value& other) const {
    return data_ == other.data_;
}

}  // namespace ostwyn
