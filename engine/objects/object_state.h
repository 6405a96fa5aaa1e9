#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/entity.h"
#include "engine/objects/hazards.h"
#include "engine/objects/player.h"

// What the handles refer to. Nothing outside this room includes it.
namespace ostwyn {

class Population;

struct PlayerState {
    std::string name;
    Inventory inventory;
    /// Once this has expired, so may the item registry that the inventory leans on.
    std::weak_ptr<const Population> home;
    int wielded_slot = 0;
    Keys keys;
    Vec3 look{0, 0, 1};
    int breath = max_breath;
    Hazards hazards;
    ui::Hud hud;
    ui::Screen inventory_screen;
    std::uint32_t placement_revision = 0;
};

struct ObjectState : std::enable_shared_from_this<ObjectState> {
    /// Null once the object is gone.
    Population* population = nullptr;
    ObjectId id = 0;

    /// Changed through `Population::place` only, which keeps the grid and the children in step with it.
    Vec3 position;
    Vec3 velocity, acceleration;
    double yaw = 0;
    Body body;

    int hp = 0;
    Groups armour;
    Appearance appearance;
    Animation animation;
    std::uint32_t look_revision = 0;

    /// Links join live objects only: an object that goes undoes its own.
    ObjectState* parent = nullptr;
    std::vector<ObjectState*> children;
    Vec3 attachment_offset;

    /// Null for an entity.
    std::unique_ptr<PlayerState> player;

    // The rest is for entities.

    std::string kind;
    std::unique_ptr<Entity> behaviour;
    bool stored = false, uncounted = false;
    /// 0 for an entity that no save has ever recorded or will.
    std::uint64_t serial = 0;
    /// The text with which it was activated, which a save falls back on.
    std::string first_saved;
    /// False until `on_activate` has run through.
    bool activated = false;
    /// Its `on_deactivate` has been called.
    bool leaving = false;
    bool removed = false;

    Object handle() { return Object(shared_from_this()); }
};

}  // namespace ostwyn
