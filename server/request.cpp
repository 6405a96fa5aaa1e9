/*
 * Turns the JSON text of one message into checked values. The constructor parses it, and each
 * accessor looks up a field and converts it through the helpers above the class's methods, which
 * end in reject() when the value does not fit. A caller therefore gets either a value in range or
 * a Breach.
 */
#include "server/request.h"

#include <algorithm>

namespace ostwyn {
namespace {

// Unwraps what a conversion returned, where an empty optional means that the field had another
// form.
template <class T>
T required(std::optional<T> value) {
    if (!value) Request::reject();
    return *std::move(value);
}

// The bound itself is allowed: with a least of 1, the number 1 passes and 0 is refused.
int at_least(int least, const Value& value) {
    const int number = required(value.whole());
    if (number < least) Request::reject();
    return number;
}

Pos cell_from(const Value& value) {
    const Pos pos = required(value.pos());
    // The cell in front of the world's outermost face can still be named.
    if (!Area::around({}, world_limit + block_edge).contains(pos)) Request::reject();
    return pos;
}

// Reads only the fields that the kind needs. An unknown kind ends in reject(), which does not
// return, so no value is needed after it.
ui::InventoryRef inventory_from(const Value& value) {
    const std::string kind = required(value["kind"].text());
    if (kind == "viewer") return ui::InventoryRef::viewer();
    if (kind == "this_node") return ui::InventoryRef::this_node();
    if (kind == "node") return ui::InventoryRef::node(cell_from(value["pos"]));
    if (kind == "detached") return ui::InventoryRef::detached(required(value["name"].text()));
    Request::reject();
}

}  // namespace

Request::Request(std::string_view json) : value_(required(deserialize(json))) {}

void Request::reject() {
    throw Breach("The server could not read a message from this page.");
}

std::string Request::text(std::string_view key) const {
    return required(value_[key].text());
}

// Only a nil field gives the empty string; one that is there in another form is still refused by
// text().
std::string Request::optional_text(std::string_view key) const {
    return value_[key].is_nil() ? "" : text(key);
}

bool Request::flag(std::string_view key) const {
    return required(value_[key].flag());
}

std::uint32_t Request::number(std::string_view key) const {
    // The cast cannot change the value, since at_least() has refused negative numbers.
    return static_cast<std::uint32_t>(at_least(0, value_[key]));
}

std::optional<int> Request::count() const {
    if (value_["count"].is_nil()) return std::nullopt;
    return at_least(1, value_["count"]);
}

Vec3 Request::vector(std::string_view key) const {
    const Vec3 vector = required(value_[key].point());
    // One test covers the whole vector, as a component that is infinite or not a number makes the
    // length so too.
    if (!std::isfinite(vector.length())) reject();
    return vector;
}

Pos Request::cell(std::string_view key) const {
    return cell_from(value_[key]);
}

SlotRef Request::slot(std::string_view key) const {
    const Value& slot = value_[key];
    return {inventory_from(slot["inventory"]), required(slot["list"].text()), at_least(0, slot["slot"])};
}

Keys Request::keys() const {
    // A name that is not asked for below is ignored, and a missing one counts as a key that is not
    // held.
    const auto held = [&keys = value_["keys"].list()](const char* key) {
        return std::ranges::find(keys, Value(key)) != keys.end();
    };
    return {held("forward"), held("backward"), held("left"), held("right"),
            held("jump"),    held("sneak"),    held("dig")};
}

ui::Fields Request::fields() const {
    ui::Fields fields;
    for (const auto& [name, text] : value_["fields"].table()) fields[name] = required(text.text());
    return fields;
}

// A nil field points at nothing. Where an object is named, the cells are not read; otherwise both
// of them are required.
Pointed Request::pointed(const Objects& objects) const {
    const Value& pointed = value_["pointed"];
    if (pointed.is_nil()) return {};
    if (pointed["object"].is_nil())
        return {.node = PointedNode{cell_from(pointed["under"]), cell_from(pointed["above"])}};
    return {.object = objects.find(static_cast<ObjectId>(at_least(0, pointed["object"])))};
}

}  // namespace ostwyn
