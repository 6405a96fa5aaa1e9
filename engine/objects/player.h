#pragma once

#include <cstdint>
#include <string>

#include "engine/items/inventory.h"
#include "engine/objects/object.h"
#include "engine/ui/hud.h"
#include "engine/ui/screen.h"

namespace ostwyn {

struct PlayerState;

inline constexpr int max_health = 20;
inline constexpr int max_breath = 11;
inline constexpr int hotbar_slots = 8;
inline constexpr double eye_height = 1.625;
inline constexpr Body player_body{
    .box = {{-0.3, 0, -0.3}, {0.3, 1.75, 0.3}}, .collides = true, .step_height = 0.6};

struct Keys {
    bool forward = false, backward = false, left = false, right = false;
    bool jump = false, sneak = false, dig = false;

    bool moving() const { return forward || backward || left || right; }
    bool operator==(const Keys&) const = default;
};

/// A handle to a player, true for as long as that player stays connected. A player's position is at the feet;
/// the model and whatever is attached to the player are drawn from one node above.
class Player : public Object {
public:
    using Object::Object;

    /// Empty for a handle that refers to no player.
    const std::string& name() const;
    bool is_dead() const { return hp() == 0; }

    /// Has the lists `main` (32 slots, the first 8 the hotbar), `craft` (9) and `craft_result` (1, which only
    /// shows what the grid would make), and any that a package adds. It is saved with the player.
    Inventory& inventory() const;
    InventoryList& main() const { return inventory()["main"]; }

    int wielded_slot() const;
    ItemStack wielded() const { return main().get(wielded_slot()); }
    void set_wielded(ItemStack stack) const { main().set(wielded_slot(), std::move(stack)); }
    /// Takes items out of the wielded stack.
    ItemStack take_wielded(int count = 1) const;
    /// Wears the wielded item if it is a tool, which may break.
    void wear_wielded(double amount) const;

    Keys keys() const;
    /// Of length 1.
    Vec3 look() const;
    /// The angle whose cosine and sine are the x and z of the horizontal look direction: the yaw plus a
    /// quarter turn.
    double look_heading() const;
    Vec3 eyes() const { return position().raised(eye_height); }

    int breath() const;
    void set_breath(int breath) const;

    ui::Hud& hud() const;
    /// What the inventory key opens. Every join starts with the carried items and the crafting grid.
    const ui::Screen& inventory_screen() const;
    void set_inventory_screen(ui::Screen screen) const;

    // The rest is for the player's own input, and for those who save or show the player.

    /// Where the player went of their own accord.
    void report_motion(Vec3 position, Vec3 velocity) const;
    void report_look(Vec3 direction) const;
    void report_keys(Keys keys) const;
    void select_slot(int slot) const;
    /// As `set_hp`, whatever `enable_damage` says.
    void force_hp(int hp) const;
    /// Grows whenever the game moves the player, or sets them down from what they rode.
    std::uint32_t placement_revision() const;

private:
    /// Null unless the player is connected.
    PlayerState* connected() const;
    const PlayerState& last_known() const;
};

}  // namespace ostwyn
