/*
 * Keeps a node's texts and inventory, and tells one watcher when they change. Edits to the texts
 * go through `set_text` or `set_texts`, which return early when nothing differs and otherwise end
 * in `changed`; the inventory is given a callback that leads there too. Numbers and the node
 * screen are stored as texts under their keys, so they share that path.
 */
#include "engine/map/metadata.h"

#include "engine/core/text.h"

namespace ostwyn {

Metadata::Metadata(const Items& items) : inventory_(items) {}

Metadata::Metadata(const Metadata& other) : texts_(other.texts_), inventory_(other.inventory_) {}

Metadata& Metadata::operator=(const Metadata& other) {
    if (this == &other) return *this;
    set_texts(other.texts_);
    inventory_ = other.inventory_;
    return *this;
}

std::string Metadata::text(std::string_view key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? "" : found->second;
}

void Metadata::set_text(std::string_view key, std::string text) {
    const auto found = texts_.find(key);
    // Past this line an empty text means that the key is present, so `found` can be erased without
    // another check.
    if (found == texts_.end() ? text.empty() : found->second == text) return;
    if (text.empty())
        texts_.erase(found);
    else
        texts_.insert_or_assign(std::string(key), std::move(text));
    changed();
}

double Metadata::number(std::string_view key) const {
    return parse_number(text(key)).value_or(0);
}

void Metadata::set_number(std::string_view key, double number) {
    set_text(key, number_text(number));
}

std::optional<ui::Screen> Metadata::node_screen() const {
    const auto found = texts_.find("node_screen");
    if (found == texts_.end()) return std::nullopt;
    const auto value = deserialize(found->second);
    // A text that cannot be read as a screen also gives nothing, even though `has_node_screen` is
    // true for it.
    return value ? ui::screen_from(*value) : std::nullopt;
}

void Metadata::set_node_screen(const ui::Screen& screen) {
    set_text("node_screen", serialize(ui::to_value(screen)));
}

bool Metadata::is_blank() const {
    return texts_.empty() && inventory_.list_names().empty();
}

void Metadata::watch(std::function<void()> on_change) {
    on_change_ = std::move(on_change);
    // The callback captures this object's address, so it holds only while the object stays where
    // it is.
    inventory_.watch([this] { changed(); });
}

Value Metadata::to_value() const {
    // Not from a braced list, which would copy every text and stack once more at each save.
    Value value;
    value.set("texts", Value::Table(texts_.begin(), texts_.end()));
    value.set("lists", inventory_.to_value());
    return value;
}

void Metadata::restore(const Value& value) {
    std::map<std::string, std::string, std::less<>> texts;
    // Empty texts are dropped, which keeps the rule of `set_text` that a key present has a text.
    for (const auto& [key, stored] : value["texts"].table())
        if (auto text = stored.text(); text && !text->empty()) texts.emplace(key, std::move(*text));
    set_texts(std::move(texts));
    inventory_.restore(value["lists"]);
}

void Metadata::set_texts(std::map<std::string, std::string, std::less<>> texts) {
    if (texts == texts_) return;
    texts_ = std::move(texts);
    changed();
}

void Metadata::changed() const {
    if (on_change_) on_change_();
}

}  // namespace ostwyn
