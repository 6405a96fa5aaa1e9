// A screen as plain data. Each element lists its members once, for writing and reading alike.

#include <algorithm>
#include <tuple>

#include "engine/ui/screen.h"

namespace ostwyn::ui {
namespace {

// Pairs a key of the plain data with the member it stands for. The member's type stays in the
// template arguments, so the overload of `written` or `read` is picked at compile time.
template <class Kind, class Held>
struct Member {
    std::string_view key;
    Held Kind::*pointer;
};
template <class Kind, class Held>
Member(const char*, Held Kind::*) -> Member<Kind, Held>;

// The type name and the members of one kind of element. A tuple holds them because their types
// differ; `std::apply` visits them in the order listed.
template <class... Members>
struct Layout {
    constexpr Layout(std::string_view type_name, Members... listed) : type(type_name), members(listed...) {}

    std::string_view type;
    std::tuple<Members...> members;
};

// A kind without a specialisation below gets a null pointer, so using it as an element fails to
// compile at `.type` instead of going wrong at run time.
template <class Kind>
constexpr auto layout = nullptr;

// clang-format off
template <> constexpr auto layout<Slots> = Layout("slots",
    Member{"at", &Slots::at}, Member{"inventory", &Slots::inventory}, Member{"list", &Slots::list},
    Member{"columns", &Slots::columns}, Member{"rows", &Slots::rows}, Member{"start", &Slots::start});
template <> constexpr auto layout<Label> = Layout("label",
    Member{"at", &Label::at}, Member{"text", &Label::text});
template <> constexpr auto layout<Image> = Layout("image",
    Member{"at", &Image::at}, Member{"image", &Image::image});
template <> constexpr auto layout<Button> = Layout("button",
    Member{"at", &Button::at}, Member{"name", &Button::name}, Member{"label", &Button::label},
    Member{"exit", &Button::exit});
template <> constexpr auto layout<ImageButton> = Layout("image_button",
    Member{"at", &ImageButton::at}, Member{"name", &ImageButton::name}, Member{"image", &ImageButton::image},
    Member{"pressed_image", &ImageButton::pressed_image});
template <> constexpr auto layout<ItemButton> = Layout("item_button",
    Member{"at", &ItemButton::at}, Member{"name", &ItemButton::name}, Member{"item", &ItemButton::item});
template <> constexpr auto layout<TextField> = Layout("text_field",
    Member{"at", &TextField::at}, Member{"name", &TextField::name}, Member{"label", &TextField::label},
    Member{"text", &TextField::text}, Member{"text_from", &TextField::text_from});
template <> constexpr auto layout<TextArea> = Layout("text_area",
    Member{"at", &TextArea::at}, Member{"name", &TextArea::name}, Member{"label", &TextArea::label},
    Member{"text", &TextArea::text});
template <> constexpr auto layout<Checkbox> = Layout("checkbox",
    Member{"at", &Checkbox::at}, Member{"name", &Checkbox::name}, Member{"label", &Checkbox::label},
    Member{"checked", &Checkbox::checked});
template <> constexpr auto layout<DropDown> = Layout("drop_down",
    Member{"at", &DropDown::at}, Member{"name", &DropDown::name}, Member{"entries", &DropDown::entries},
    Member{"selected", &DropDown::selected});
template <> constexpr auto layout<TextList> = Layout("text_list",
    Member{"at", &TextList::at}, Member{"name", &TextList::name}, Member{"rows", &TextList::rows},
    Member{"selected", &TextList::selected});
// clang-format on

/// In the order of the enumerators.
constexpr std::string_view inventory_kinds[] = {"viewer", "this_node", "node", "detached"};

// Takes what converts to a Value by itself, such as text, whole numbers and flags. The overloads
// below win for their own types, since a plain function is preferred to a template on an equal
// match.
Value written(const auto& plain) {
    return plain;
}

Value written(const Vec2& v) {
    return Value::List{v.x, v.y};
}

Value written(const Rect& rect) {
    return Value::List{rect.x, rect.y, rect.width, rect.height};
}

Value written(const std::vector<std::string>& texts) {
    return Value::list_of(texts);
}

// Only the kinds that need a position or a name write one, so the viewer's inventory is just
// {"kind": "viewer"}.
Value written(const InventoryRef& inventory) {
    Value value;
    value.set("kind", inventory_kinds[static_cast<std::size_t>(inventory.kind)]);
    if (inventory.kind == InventoryRef::Kind::node)
        value.set("pos", Value::List{inventory.pos.x, inventory.pos.y, inventory.pos.z});
    if (inventory.kind == InventoryRef::Kind::detached) value.set("name", inventory.name);
    return value;
}

template <class Kind>
Value written_element(const Kind& element) {
    Value value;
    value.set("type", layout<Kind>.type);
    // Folds over the listed members and stores each under its key. Members still at their defaults
    // are written too.
    std::apply(
        [&](auto... member) { (value.set(std::string(member.key), written(element.*member.pointer)), ...); },
        layout<Kind>.members);
    return value;
}

// Each `read` is false when the value is not of its type.

bool assign(auto maybe, auto& target) {
    // On failure the target keeps its old value.
    if (maybe) target = std::move(*maybe);
    return maybe.has_value();
}

bool read(const Value& value, bool& flag) {
    return assign(value.flag(), flag);
}

bool read(const Value& value, int& whole) {
    return assign(value.whole(), whole);
}

bool read(const Value& value, std::string& text) {
    return assign(value.text(), text);
}

// The list must have exactly as many entries as there are targets. The size is tested before
// `next` is dereferenced, so [1, 2, 3] for a Rect is refused without a read past the end. The fold
// runs left to right and stops at the first entry that is no number; targets before it have been
// set by then.
bool read_numbers(const Value& value, auto&... numbers) {
    auto next = value.list().begin();
    return value.list().size() == sizeof...(numbers) && (assign(next++->number(), numbers) && ...);
}

bool read(const Value& value, Vec2& v) {
    return read_numbers(value, v.x, v.y);
}

bool read(const Value& value, Rect& rect) {
    return read_numbers(value, rect.x, rect.y, rect.width, rect.height);
}

// Adds to what the vector holds, which is nothing in a freshly made element. Each string is
// appended first and then read in place.
bool read(const Value& value, std::vector<std::string>& texts) {
    return value.is_list() && std::ranges::all_of(value.list(), [&](const Value& text) {
               return read(text, texts.emplace_back());
           });
}

bool read(const Value& value, InventoryRef& inventory) {
    const auto* kind = std::ranges::find(inventory_kinds, value["kind"].text().value_or(""));
    if (kind == std::end(inventory_kinds)) return false;
    // The distance from the start of the array is the enumerator's value: "detached" is found at 3
    // and becomes Kind::detached.
    inventory.kind = static_cast<InventoryRef::Kind>(kind - inventory_kinds);
    // Unlike an element's members, a node's position and a detached inventory's name may not be
    // left out. The other two kinds need nothing more.
    if (inventory.kind == InventoryRef::Kind::node) return assign(value["pos"].pos(), inventory.pos);
    return inventory.kind != InventoryRef::Kind::detached || read(value["name"], inventory.name);
}

/// A member that is left out keeps its default, so that stored screens outlive an element's gaining one.
template <class Kind>
bool read_members(const Value& value, Kind& element) {
    const auto read_member = [&](auto member) {
        // A missing key counts as success, but one that is present with the wrong type fails the
        // element. Slots with only a "list" keep 1 column, 1 row and start 0. Keys that no layout
        // lists are ignored.
        return value[member.key].is_nil() || read(value[member.key], element.*member.pointer);
    };
    return std::apply([&](auto... member) { return (read_member(member) && ...); }, layout<Kind>.members);
}

// Compares the type name with each kind's in turn and builds only the kind that matches. If its
// members cannot be read the fold goes on, but the type names all differ, so no later kind matches
// and the result is false. The same happens with an unknown type.
template <class... Kinds>
bool read(const Value& value, std::variant<Kinds...>& element) {
    const std::string type = value["type"].text().value_or("");
    return ((type == layout<Kinds>.type && read_members(value, element.template emplace<Kinds>())) || ...);
}

}  // namespace

Value to_value(const Screen& screen) {
    Value value;
    value.set("size", written(screen.size));
    // `std::visit` hands over each element as its own kind, which selects the layout to write it
    // by.
    value.set("elements", Value::list_of(screen.elements, [](const Element& element) {
                  return std::visit([](const auto& kind) { return written_element(kind); }, element);
              }));
    return value;
}

std::optional<Screen> screen_from(const Value& value) {
    Screen screen;
    // Both the size and the list of elements are required; an empty list gives a screen without
    // elements.
    if (!read(value["size"], screen.size) || !value["elements"].is_list()) return std::nullopt;
    // Each element is appended as default Slots, the variant's first kind, and replaced in place
    // by the kind that is read. One unreadable element fails the whole screen, so callers never
    // get part of one.
    for (const Value& element : value["elements"].list())
        if (!read(element, screen.elements.emplace_back())) return std::nullopt;
    return screen;
}

}  // namespace ostwyn::ui
