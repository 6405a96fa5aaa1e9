/*
 * Reads typed fields out of a parsed JSON value. Each reader asks the value for the type it needs
 * and hands the optional result to required, which unwraps it or throws a BadRequest that names
 * the field and what it must be.
 */
#include "tools/driver/request.h"

#include "engine/core/text.h"

namespace ostwyn {
namespace {

[[noreturn]] void refuse(std::string_view field, std::string_view expected) {
    throw BadRequest(concat("\"", field, "\" must be ", expected));
}

template <class T>
T required(std::optional<T> value, std::string_view field, std::string_view expected) {
    if (!value) refuse(field, expected);
    return std::move(*value);
}

}  // namespace

std::string Request::text(std::string_view field) const {
    return required(fields_[field].text(), field, "a text");
}

double Request::number(std::string_view field) const {
    return required(fields_[field].number(), field, "a number");
}

int Request::whole(std::string_view field) const {
    return required(fields_[field].whole(), field, "a whole number");
}

bool Request::flag(std::string_view field) const {
    // Absence means false here, where the other readers throw; a field of another type is still
    // refused.
    return has(field) && required(fields_[field].flag(), field, "true or false");
}

Vec3 Request::point(std::string_view field) const {
    return required(fields_[field].point(), field, "[x, y, z]");
}

std::vector<std::string> Request::texts(std::string_view field) const {
    std::vector<std::string> texts;
    for (const Value& element : list(field))
        texts.push_back(required(element.text(), field, "a list of texts"));
    return texts;
}

std::vector<ItemStack> Request::stacks(std::string_view field) const {
    std::vector<ItemStack> stacks;
    for (const Value& element : list(field)) {
        // An element may be nil, a text, or a table with a text as its "name". Each one adds a
        // stack, so nil keeps its place and the later stacks keep their positions.
        if (!element.is_nil() && !element.text() && !element["name"].text())
            refuse(field, "a list of stacks");
        stacks.push_back(stack_from(element));
    }
    return stacks;
}

const Value::Table& Request::table(std::string_view field) const {
    if (!fields_[field].is_table()) refuse(field, "an object");
    return fields_[field].table();
}

Request Request::part(std::string_view field) const {
    if (!fields_[field].is_table()) refuse(field, "an object");
    // A Request holds a reference, so the part may be used only as long as the value it was taken
    // from lives.
    return Request(fields_[field]);
}

const Value::List& Request::list(std::string_view field) const {
    if (!fields_[field].is_list()) refuse(field, "a list");
    return fields_[field].list();
}

}  // namespace ostwyn
