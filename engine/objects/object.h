#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/items/tool.h"

namespace ostwyn {

class Entity;
class Player;
struct ObjectState;
struct Punch;

using ObjectId = std::uint32_t;

enum class Visual {
    /// The first texture, always turned to the viewer.
    sprite,
    /// A standing picture with a front and a back texture.
    upright_sprite,
    /// Six textures, in the order of a node's tiles.
    cube,
    mesh,
    /// The item that the first texture names, as it looks when held. It is one node wide at size 0.1.
    item,
};

struct Appearance {
    Visual visual = Visual::sprite;
    std::string mesh;
    std::vector<std::string> textures;
    /// The width and height of a sprite or a cube, in nodes; the scale of a model.
    Vec2 size{1, 1};
    bool visible = true;
    bool footsteps = false;
    /// Turns slowly about the vertical, for the viewer only.
    bool spins = false;

    bool operator==(const Appearance&) const = default;
};

struct Body {
    /// What players point at and, if it collides, what nodes stop. Objects never stop one another.
    Box box = full_cell;
    bool collides = false;
    /// The highest ledge that it walks up.
    double step_height = 0;

    bool operator==(const Body&) const = default;
};

struct FrameRange {
    int first = 0, last = 0;

    bool operator==(const FrameRange&) const = default;
};

/// Frames played in a loop, without blending.
struct Animation {
    FrameRange frames;
    double frames_per_second = 0;

    bool operator==(const Animation&) const = default;
};

/// A handle to an entity or a player. It outlives its object safely: once that is gone the handle is false,
/// changes do nothing, and reads give what last held. A default handle is one whose object is gone.
class Object {
public:
    Object() = default;
    explicit Object(std::shared_ptr<ObjectState> state) : state_(std::move(state)) {}

    explicit operator bool() const;
    bool operator==(const Object&) const = default;

    ObjectId id() const;
    /// Stays with an entity through storing and restarts, and no other that is live or stored has the same.
    /// 0 for a player, and for a kind that is never stored.
    std::uint64_t serial() const;
    bool is_player() const;
    /// A false handle for an entity.
    Player as_player() const;
    /// The entity's kind; empty for a player.
    const std::string& kind() const;
    /// The live entity's behaviour if it is a `Behaviour`, else null.
    template <class Behaviour = Entity>
    Behaviour* entity() const {
        return dynamic_cast<Behaviour*>(behaviour());
    }

    /// An attached object reports its parent's position. Values that are not finite are ignored by all
    /// setters.
    Vec3 position() const;
    /// Kept inside the world. A riding player is set down first; an attached entity stays with its parent.
    void set_position(Vec3 position) const;
    Vec3 velocity() const;
    void set_velocity(Vec3 velocity) const;
    Vec3 acceleration() const;
    void set_acceleration(Vec3 acceleration) const;
    /// See `yaw_direction`.
    double yaw() const;
    void set_yaw(double yaw) const;

    int hp() const;
    /// Never below 0, and never above 20 for a player, who dies at 0. Without `enable_damage` nothing lowers
    /// a player's health. An entity stays at 0: only a punch removes it for that.
    void set_hp(int hp) const;
    const Groups& armour() const;
    void set_armour(Groups groups) const;
    /// Takes the damage, runs an entity's `on_punch`, and then removes an entity that has 0 HP.
    void punch(const Punch& punch) const;

    const Appearance& appearance() const;
    void set_appearance(Appearance appearance) const;
    void set_textures(std::vector<std::string> textures) const;
    const Body& body() const;
    void set_body(Body body) const;
    const Animation& animation() const;
    void set_animation(FrameRange frames, double frames_per_second) const;

    /// The offset is in tenths of a node and only affects drawing. The object is set free when its parent
    /// goes.
    void attach_to(const Object& parent, Vec3 offset) const;
    void detach() const;
    Object parent() const;
    Vec3 attachment_offset() const;

    /// Takes effect for queries at once; the entity is freed after the step, so its callback may finish.
    /// Players cannot be removed.
    void remove() const;

    /// Grows whenever anything but position, velocity and yaw changes about how the object looks or is
    /// attached.
    std::uint32_t look_revision() const;

protected:
    /// What last held, also when the object is gone.
    const ObjectState& state() const;
    /// Null when the object is gone.
    ObjectState* live() const;

    std::shared_ptr<ObjectState> state_;

private:
    friend class Objects;

    Entity* behaviour() const;
};

/// The damage is, summed over the groups and rounded: rating * armour / 100 * min(1, seconds since the last
/// punch / full interval). Armour with `immortal` takes none.
struct Punch {
    Object puncher;
    Damage damage;
    Vec3 direction;
    double seconds_since_last = 1;
    double full_punch_interval = 1;
};

}  // namespace ostwyn
