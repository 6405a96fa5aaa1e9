#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/engine.h"

namespace ostwyn::gates {

/// What the open and the closed kind of a gate have in common.
struct SharedDef {
    /// Writes the common properties into each kind's definition, over what that says itself.
    std::function<void(ItemDef&)> properties;
    /// Without this the gate never opens.
    bool open_on_rightclick = false;
    bool only_placer_can_open = false;
};

/// Gates open away from the player at a right-click, a whole column at a time, and do not close on anyone.
class Gates : public Package {
public:
    explicit Gates(Engine& engine) : engine_(engine) {}

    /// Registers the closed gate as `name`, and the open one as `name` with "_open".
    void register_gate(const std::string& name, const SharedDef& shared, ItemDef open, ItemDef closed);
    /// The same, for older packages. The mode has no effect.
    void register_node(const std::string& name, const SharedDef& shared, ItemDef open, ItemDef closed,
                       const std::optional<std::string>& mode = std::nullopt);

private:
    Engine& engine_;
};

}  // namespace ostwyn::gates
