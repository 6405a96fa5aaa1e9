#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace ostwyn::throwing {

/// One step of an arrow's way.
struct Stretch {
    /// Where the step before left it, or where it was launched.
    Vec3 from;
    Vec3 to;
};

class Arrow;

struct ArrowDef {
    /// Such as "arrow_fire", after which its item, model, entity and images are named.
    std::string name;
    std::string description;
    /// To everything that it passes close to, which ends its flight. With 0 it flies past.
    double damage = 0;
    /// A node other than air that it flies through.
    std::string passes;
    /// When it has run into a node. True when that has used the arrow up; otherwise it is left lying.
    std::function<bool(const Arrow&, const Stretch&)> on_landing;
    /// At the end of every step, the last one too.
    std::function<void(const Stretch&)> after_step;
};

/// An arrow in flight. Nothing of it is saved, so one that comes back from storage has no shooter.
class Arrow : public Entity {
public:
    Arrow(Engine& engine, const ArrowDef& definition) : engine_(engine), definition_(definition) {}

    /// The shooter.
    Player player;
    /// The item in the shooter's first slot at the launch.
    std::string node;

private:
    void on_activate(std::string_view saved, double seconds_stored) override;
    void on_step(double seconds) override;

    /// True when anything was within reach.
    bool hit_objects() const;
    void land(const Stretch& stretch) const;

    Engine& engine_;
    const ArrowDef& definition_;
    double timer_ = 0;
    Vec3 lastpos_;
};

/// Registers the item, the node that it is drawn as, and the entity.
void register_arrow(Engine& engine, const ArrowDef& definition);
/// Two sticks and a point, in a row.
void add_arrow_recipe(Recipes& recipes, std::string_view output, std::string_view point,
                      Replacements replacements = {});

}  // namespace ostwyn::throwing
