/*
 * Keeps a player's display elements by id and turns them into plain values. Ids only count up, so
 * the map's order is the order of adding, and a removed id does not come to mean another element.
 */
#include "engine/ui/hud.h"

namespace ostwyn::ui {
namespace {

Value pair_of(Vec2 v) {
    return Value::List{v.x, v.y};
}

}  // namespace

Hud::Id Hud::add(HudElement element) {
    elements_.emplace(next_id_, std::move(element));
    return next_id_++;
}

// The pointer stays good while other elements come and go, until this one is removed.
HudElement* Hud::find(Id id) {
    const auto found = elements_.find(id);
    return found == elements_.end() ? nullptr : &found->second;
}

// An unknown id changes nothing.
void Hud::remove(Id id) {
    elements_.erase(id);
}

// Fields of both types are written, whichever type the element has.
Value to_value(const HudElement& element) {
    return Value::Table{{"type", element.type == HudElement::Type::status_bar ? "status_bar" : "text"},
                        {"anchor", pair_of(element.anchor)},
                        {"offset", pair_of(element.offset)},
                        {"image", element.image},
                        {"value", element.value},
                        {"icon_size", pair_of(element.icon_size)},
                        {"text", element.text},
                        {"colour", element.colour}};
}

Value to_value(const BuiltInHud& built_in) {
    return Value::Table{{"health_bar", built_in.health_bar},
                        {"breath_bar", built_in.breath_bar},
                        {"hotbar_image", built_in.hotbar_image},
                        {"hotbar_selected_image", built_in.hotbar_selected_image}};
}

}  // namespace ostwyn::ui
