#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/driver/headless.h"

namespace ostwyn {

using Lines = std::vector<std::string>;

/// Takes the texts of one type and label out of what has happened.
Lines take_lines(Headless& game, Happening::Type type, std::string_view label = "");

/// A player as a test plays them. Every action enters the game where a browser's would, and must be within
/// reach. Slots count from 0.
class TestPlayer : public Player {
public:
    TestPlayer(Headless& game, const Player& player) : Player(player), game_(&game) {}

    // Arranging.

    void stand_at(Vec3 feet) const;
    /// On the floor of the cell two nodes to the -z side, looking along +z.
    void stand_by(Pos pos) const;
    void sneak(bool held = true) const;
    /// Puts a stack such as "default:wood 4" into the hand, in place of what was there.
    void hold(std::string_view stack_text) const { set_wielded(ItemStack::parse(stack_text)); }
    void give(std::string_view stack_text) const;
    /// Fills every empty slot of `main`.
    void fill_up_with(std::string_view stack_text) const;

    // Acting on the world. A bare cell stands for its top face.

    bool dig(Pos pos) const;
    /// Holds the stack and places it on the node below the cell.
    void place(std::string_view stack_text, Pos pos) const;
    void left_click(const Pointed& pointed = {}) const;
    void left_click(Pos pos) const { left_click({.node = PointedNode{pos, pos.above()}}); }
    void left_click(const Object& object) const { left_click({.object = object}); }
    void right_click(const Pointed& pointed) const;
    void right_click(Pos under, Pos above) const { right_click({.node = PointedNode{under, above}}); }
    void right_click(Pos pos) const { right_click(pos, pos.above()); }
    void right_click(const Object& object) const { right_click({.object = object}); }
    void drop(std::optional<int> count = std::nullopt) const;
    void die() const { force_hp(0); }
    void respawn() const;
    void leave() const;

    // Chat.

    /// Types a line, and gives what the player heard in answer.
    Lines say(std::string_view line) const;
    /// The messages since the last call, or the last `say`.
    Lines heard() const { return take_lines(*game_, Happening::Type::chat, name()); }

    // Screens.

    bool has_screen_open() const { return game_->engine.screens.open_screen(*this) != nullptr; }
    /// Empty for a node's screen and for the inventory screen.
    std::string screen_name() const;
    /// The open screen, or else the inventory screen.
    const ui::Screen& screen() const { return game_->screen_of(*this); }
    Lines labels() const;
    /// The names of its buttons of every kind.
    Lines buttons() const;
    void submit(const ui::Fields& fields, bool exit = false) const;
    /// Presses a button that must be on the screen, sending these fields with it.
    void press(std::string_view button, ui::Fields fields = {}) const;
    void close_screen() const;

    // Items.

    static SlotRef own(std::string list, int slot) {
        return {ui::InventoryRef::viewer(), std::move(list), slot};
    }
    /// A slot of the node or the detached inventory that the screen must show.
    SlotRef shown(std::string_view list, int slot = 0, std::string_view detached = "") const;
    /// What the player sees in such a slot.
    ItemStack sees_in(const SlotRef& slot) const;
    void transfer(const SlotRef& from, const SlotRef& to, std::optional<int> count = std::nullopt) const;
    /// Holds the stack and puts it into a slot on the screen; what is refused stays in the hand.
    void put(std::string_view stack_text, std::string_view list, int slot = 0) const;
    /// Takes from a slot on the screen into the first empty slot of `main`.
    void take(std::string_view list, int slot = 0, std::optional<int> count = std::nullopt) const;
    /// Lays one carried item for each name into the grid, row by row, and takes the result into `main`.
    void craft(Recipes::Grid rows) const;
    /// How many of the item `main` holds.
    int count(std::string_view item) const { return static_cast<int>(main().count(item)); }
    /// The first slot of `main` that holds the item, or for "" the first empty one.
    int slot_of(std::string_view item) const;

private:
    Input& input() const { return game_->engine.input; }

    Headless* game_;
};

}  // namespace ostwyn
