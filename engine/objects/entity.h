#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/object.h"

namespace ostwyn {

/// The behaviour and state of one entity. A package derives from it and overrides what it needs.
class Entity {
public:
    virtual ~Entity() = default;

    /// When the entity is added, before the adding returns, or comes back from storage. A new entity has an
    /// empty text and 0 seconds.
    virtual void on_activate(std::string_view /*saved*/, double /*seconds_stored*/) {}
    /// Every step in the active area, after the entity has moved.
    virtual void on_step(double /*seconds*/) {}
    /// After the punch's damage has been taken.
    virtual void on_punch(const Punch& /*punch*/) {}
    virtual void on_right_click(const Player& /*player*/) {}
    /// When it is removed or stored, while its handle is still true.
    virtual void on_deactivate() {}
    /// The text that `on_activate` gets back. Asked for at every save, of many entities side by side on the
    /// engine's crew while the world holds still, so it must only read.
    virtual std::string saved_state() const { return {}; }

    /// Set before `on_activate`.
    Object object;
};

struct EntityKind {
    Appearance appearance;
    Body body;
    int hp = 10;
    /// Outside the active area an entity is stored with its position, velocity, yaw and saved text, unless
    /// this is false: then it ends there, and no restart brings it back.
    bool stored = true;
    /// Left out of the object count that periodic actions get.
    bool uncounted = false;
    std::function<std::unique_ptr<Entity>()> make;
};

/// For `EntityKind::make`: every entity is a `Behaviour` built from these references, which must outlive it.
template <class Behaviour, class... References>
std::function<std::unique_ptr<Entity>()> behaviour(References&... references) {
    return [&references...] { return std::make_unique<Behaviour>(references...); };
}

}  // namespace ostwyn
