#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/value.h"

// A screen is a value built of typed elements. Places and sizes are in slots from the top left corner. Every
// text is shown exactly as it stands, so nothing needs escaping.
namespace ostwyn::ui {

struct Rect {
    double x = 0, y = 0, width = 1, height = 1;

    bool operator==(const Rect&) const = default;
};

/// Whose lists a grid of slots shows.
struct InventoryRef {
    enum class Kind { viewer, this_node, node, detached };

    static InventoryRef viewer() { return {}; }
    /// The node whose `node_screen` is open.
    static InventoryRef this_node() { return {.kind = Kind::this_node}; }
    static InventoryRef node(Pos pos) { return {.kind = Kind::node, .pos = pos}; }
    static InventoryRef detached(std::string name) {
        return {.kind = Kind::detached, .name = std::move(name)};
    }

    Kind kind = Kind::viewer;
    Pos pos;
    std::string name;

    bool operator==(const InventoryRef&) const = default;
};

/// A window of `columns` by `rows` slots onto a list, from its slot `start`.
struct Slots {
    Vec2 at;
    InventoryRef inventory;
    std::string list;
    int columns = 1, rows = 1;
    int start = 0;

    bool operator==(const Slots&) const = default;
};

/// One line of text, half a slot high, that may run to the screen's right edge.
struct Label {
    Vec2 at;
    std::string text;

    bool operator==(const Label&) const = default;
};

struct Image {
    Rect at;
    std::string image;

    bool operator==(const Image&) const = default;
};

/// Submits the screen, with its own label under `name` unless that is empty. An exit button also closes it.
struct Button {
    Rect at;
    std::string name, label;
    bool exit = false;

    bool operator==(const Button&) const = default;
};

/// A button without label or border.
struct ImageButton {
    Rect at;
    std::string name, image, pressed_image;

    bool operator==(const ImageButton&) const = default;
};

/// A button that shows an item. Without a name, pressing it does nothing.
struct ItemButton {
    Rect at;
    std::string name, item;

    bool operator==(const ItemButton&) const = default;
};

/// One line of input, sent with every submission; Enter submits. A label takes the top 0.4 of the rectangle.
struct TextField {
    Rect at;
    std::string name, label, text;
    /// On a node's screen: the metadata key whose value fills the field each time the screen opens.
    std::string text_from;

    bool operator==(const TextField&) const = default;
};

/// Several lines of input, sent with every submission. A label takes the top 0.4 of the rectangle.
struct TextArea {
    Rect at;
    std::string name, label, text;

    bool operator==(const TextArea&) const = default;
};

/// Half a slot high. Submits "true" or "false" when it is changed, and only then.
struct Checkbox {
    Vec2 at;
    std::string name, label;
    bool checked = false;

    bool operator==(const Checkbox&) const = default;
};

/// The chosen entry's text is sent with every submission. Rows and entries count from 1.
struct DropDown {
    Rect at;
    std::string name;
    std::vector<std::string> entries;
    int selected = 1;

    bool operator==(const DropDown&) const = default;
};

/// Submits "CHG:" and the row's number when a row is chosen, and only then. `selected` 0 highlights none.
struct TextList {
    Rect at;
    std::string name;
    std::vector<std::string> rows;
    int selected = 0;

    bool operator==(const TextList&) const = default;
};

using Element = std::variant<Slots, Label, Image, Button, ImageButton, ItemButton, TextField, TextArea,
                             Checkbox, DropDown, TextList>;

struct Screen {
    Vec2 size;
    /// Later elements are drawn over earlier ones.
    std::vector<Element> elements;

    void add(Element element) { elements.push_back(std::move(element)); }

    template <class Kind>
    std::vector<Kind> all() const {
        std::vector<Kind> found;
        for (const auto& element : elements)
            if (const auto* match = std::get_if<Kind>(&element)) found.push_back(*match);
        return found;
    }

    bool operator==(const Screen&) const = default;
};

/// The viewer's carried items, 8 by 4, with the hotbar as the top row.
Slots carried_items(Vec2 at);
/// The viewer's crafting grid, 3 by 3, and its result.
Slots crafting_grid(Vec2 at);
Slots crafting_result(Vec2 at);

/// {"size": [w, h], "elements": [{"type": "text_field", "at": [x, y, w, h], "name": ...}]}, with the names
/// used here. A grid's inventory is {"kind": "node", "pos": [x, y, z]} and the like.
Value to_value(const Screen& screen);
std::optional<Screen> screen_from(const Value& value);

/// What a player's submission carried, by field name.
class Fields : public std::map<std::string, std::string, std::less<>> {
public:
    using map::map;

    std::optional<std::string> get(std::string_view name) const;
    /// Empty when the field is absent.
    std::string text(std::string_view name) const { return get(name).value_or(""); }
    /// The first number in the field's value: the row chosen in a text list.
    std::optional<int> row(std::string_view name) const;
    /// For fields that carry data in their names: what follows the prefix in each name that begins with it.
    std::vector<std::string> names_after(std::string_view prefix) const;
};

}  // namespace ostwyn::ui
