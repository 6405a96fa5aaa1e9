#pragma once

#include <memory>
#include <vector>

#include "engine/objects/grid.h"
#include "engine/objects/object_state.h"
#include "engine/objects/objects.h"

namespace ostwyn {

/// Who is there, where, and attached to whom: what `Objects` and the handles share.
///
/// An object that goes stays allocated until `free_gone`, so a reference to its state outlasts any callback.
class Population {
public:
    Population(Objects& objects, const Items& items, const Config& config, Log& log)
        : objects_(objects), items_(items), config_(config), log_(log) {}
    Population(const Population&) = delete;
    Population& operator=(const Population&) = delete;
    ~Population();

    /// By id, with those that have gone since the last `free_gone`.
    const std::vector<std::shared_ptr<ObjectState>>& all() const { return all_; }
    const std::vector<Player>& players() const { return players_; }
    const Grid& grid() const { return grid_; }
    std::vector<Pos> take_arrivals() { return grid_.take_arrivals(); }
    const Items& items() const { return items_; }
    Log& log() const { return log_; }
    bool damage_enabled() const { return config_.is_yes("enable_damage"); }

    /// A new live object; a player when `player` is given.
    ObjectState& add(Vec3 position, std::unique_ptr<PlayerState> player = nullptr);
    /// Moves an object and all that is attached to it, to the nearest point inside the world.
    void place(ObjectState& object, Vec3 position);
    void attach(ObjectState& object, ObjectState& parent, Vec3 offset);
    void detach(ObjectState& object);
    void set_health(ObjectState& player, int hp);

    /// Ends an entity for good.
    void remove(ObjectState& entity);
    /// Runs the entity's `on_deactivate`, unless that has been done.
    void deactivate(ObjectState& entity);
    /// Makes the object's handles false.
    void retire(ObjectState& object);
    void free_gone();

private:
    Objects& objects_;
    const Items& items_;
    const Config& config_;
    Log& log_;
    std::vector<std::shared_ptr<ObjectState>> all_, gone_;
    std::vector<Player> players_;
    Grid grid_;
    ObjectId last_id_ = 0;
};

}  // namespace ostwyn
