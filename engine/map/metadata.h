#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/items/inventory.h"
#include "engine/ui/screen.h"

namespace ostwyn {

/// The texts and inventory lists that are stored with one node. A copy has the same content but no watcher,
/// and assigning one writes that content to the node.
class Metadata {
public:
    explicit Metadata(const Items& items);
    Metadata(const Metadata& other);
    Metadata& operator=(const Metadata& other);

    /// Empty when the key is absent. Setting the empty text removes the key.
    std::string text(std::string_view key) const;
    void set_text(std::string_view key, std::string text);
    /// 0 when the key is absent or holds no number.
    double number(std::string_view key) const;
    void set_number(std::string_view key, double number);
    const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }

    /// The key `hover_text`: shown to a player who points at the node.
    std::string hover_text() const { return text("hover_text"); }
    void set_hover_text(std::string text) { set_text("hover_text", std::move(text)); }

    /// The key `node_screen`: opened by a right-click, and kept up to date for those who have it open.
    std::optional<ui::Screen> node_screen() const;
    bool has_node_screen() const { return texts_.contains("node_screen"); }
    void set_node_screen(const ui::Screen& screen);
    void remove_node_screen() { set_text("node_screen", ""); }

    InventoryList& list(std::string_view name) { return inventory()[name]; }
    Inventory& inventory() { return inventory_; }
    const Inventory& inventory() const { return inventory_; }

    /// Without texts and without lists.
    bool is_blank() const;
    /// Called after every change, of the inventory too. Writing what a key already holds is none.
    void watch(std::function<void()> on_change);

    /// {"texts": {key: text}, "lists": {list: [stack]}}
    Value to_value() const;
    void restore(const Value& value);

private:
    void set_texts(std::map<std::string, std::string, std::less<>> texts);
    void changed() const;

    std::map<std::string, std::string, std::less<>> texts_;
    Inventory inventory_;
    std::function<void()> on_change_;
};

}  // namespace ostwyn
