#pragma once

#include "engine/core/random.h"
#include "engine/objects/objects.h"

namespace ostwyn {

/// The acceleration of dropped items and falling nodes.
inline constexpr Vec3 free_fall{0, -10, 0};

/// An item lying in the world: `object.entity<DroppedItem>()`. It falls, and comes to rest on the ground.
class DroppedItem : public Entity {
public:
    DroppedItem(const Items& items, const Map& map) : items_(items), map_(map) {}

    const ItemStack& stack() const;
    /// Empties the item, removes its object and gives what it held.
    ItemStack take();
    /// While it is not solid, it neither collides nor falls.
    void set_solid(bool solid);

    /// A mark for whoever gathers items. It is stored with the item.
    bool collect = false;

private:
    void on_activate(std::string_view saved, double seconds_stored) override;
    void on_step(double seconds) override;
    std::string saved_state() const override;

    bool is_buried() const;
    void leave_node();

    const Items& items_;
    const Map& map_;
    ItemStack stack_;
};

class DroppedItems {
public:
    /// Registers the entity kind "dropped_item".
    DroppedItems(const Items& items, const Map& map, Objects& objects);

    /// A false handle for an empty stack.
    Object spawn(Vec3 position, ItemStack stack);
    /// Adds the stack to the player's `main` list; what does not fit drops at the player's feet.
    void give_or_drop(const Player& player, ItemStack stack);

private:
    Objects& objects_;
};

}  // namespace ostwyn
