#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/value.h"

namespace ostwyn::ui {

struct HudElement {
    enum class Type { status_bar, text };

    Type type = Type::text;
    /// Fractions of the window's width and height.
    Vec2 anchor;
    /// Pixels from the anchor to a bar's top left corner, or to a text's centre.
    Vec2 offset;

    /// A bar repeats its image to the right, half an icon for each point of its value.
    std::string image;
    int value = 0;
    /// Pixels; 0 is the image's own size.
    Vec2 icon_size;

    std::string text;
    /// 0xRRGGBB
    std::uint32_t colour = 0xFFFFFF;

    bool operator==(const HudElement&) const = default;
};

/// The client's own parts of the display.
struct BuiltInHud {
    bool health_bar = true;
    bool breath_bar = true;
    std::string hotbar_image, hotbar_selected_image;

    bool operator==(const BuiltInHud&) const = default;
};

/// What one player sees over the world. It starts empty at every join.
class Hud {
public:
    using Id = int;

    Id add(HudElement element);
    /// For changing an element in place; null for an id that is not shown.
    HudElement* find(Id id);
    void remove(Id id);
    /// In drawing order.
    const std::map<Id, HudElement>& elements() const { return elements_; }

    BuiltInHud built_in;

    bool operator==(const Hud&) const = default;

private:
    std::map<Id, HudElement> elements_;
    Id next_id_ = 1;
};

/// Tables with the names used here; a Vec2 is [x, y].
Value to_value(const HudElement& element);
Value to_value(const BuiltInHud& built_in);

}  // namespace ostwyn::ui
