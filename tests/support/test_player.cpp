/*
 * Turns a test's calls into player actions on the engine and reads back what came of them. Where a
 * method ends in settle(), the players' surroundings are loaded and a needed save is made before
 * the test looks. Messages to the player gather in the game's `happenings`, and take_lines moves
 * them out. Putting, taking and crafting all come down to transfer() between two slots.
 */
#include "tests/support/test_player.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace ostwyn {

// Matching texts leave in their order and the rest stay, so asking twice in a row gives an empty
// list the second time.
Lines take_lines(Headless& game, Happening::Type type, std::string_view label) {
    const auto wanted = [&](const Happening& happening) {
        return happening.type == type && happening.label == label;
    };
    Lines lines;
    for (const Happening& happening : game.happenings)
        if (wanted(happening)) lines.push_back(happening.text);
    std::erase_if(game.happenings, wanted);
    return lines;
}

void TestPlayer::stand_at(Vec3 feet) const {
    set_position(feet);
    game_->settle();
}

void TestPlayer::stand_by(Pos pos) const {
    report_look({0, 0, 1});
    // Half a node below the centre is the cell's floor.
    stand_at(pos.centre() + Vec3{0, -0.5, -2});
}

void TestPlayer::sneak(bool held) const {
    // Starts from the keys already held, so that the others stay as they are.
    Keys pressed = keys();
    pressed.sneak = held;
    report_keys(pressed);
}

void TestPlayer::give(std::string_view stack_text) const {
    EXPECT_TRUE(main().add(ItemStack::parse(stack_text)).empty()) << "no room for " << stack_text;
}

void TestPlayer::fill_up_with(std::string_view stack_text) const {
    for (int slot = 0; slot < main().size(); ++slot)
        if (main().get(slot).empty()) main().set(slot, ItemStack::parse(stack_text));
}

bool TestPlayer::dig(Pos pos) const {
    const bool dug = input().dig(*this, pos);
    game_->settle();
    return dug;
}

void TestPlayer::place(std::string_view stack_text, Pos pos) const {
    hold(stack_text);
    // For the cell {0, 1, 0} this clicks the node {0, 0, 0}, with {0, 1, 0} as the cell above it.
    right_click(pos.below(), pos);
}

void TestPlayer::left_click(const Pointed& pointed) const {
    input().left(*this, pointed);
    game_->settle();
}

void TestPlayer::right_click(const Pointed& pointed) const {
    input().right(*this, pointed);
    game_->settle();
}

void TestPlayer::drop(std::optional<int> count) const {
    input().drop(*this, count);
}

void TestPlayer::respawn() const {
    game_->engine.players.respawn(*this);
    game_->settle();
}

void TestPlayer::leave() const {
    game_->engine.players.leave(*this);
    game_->settle();
}

Lines TestPlayer::say(std::string_view line) const {
    // Drops older messages, so that the result holds just what came after this line was typed.
    heard();
    input().chat(*this, line);
    game_->settle();
    return heard();
}

std::string TestPlayer::screen_name() const {
    const OpenScreen* open = game_->engine.screens.open_screen(*this);
    return open != nullptr ? open->name : "";
}

Lines TestPlayer::labels() const {
    Lines texts;
    for (const ui::Label& label : screen().all<ui::Label>()) texts.push_back(label.text);
    return texts;
}

Lines TestPlayer::buttons() const {
    Lines names;
    for (const ui::Element& element : screen().elements) {
        // An element is a variant, so at most one of these three tests matches.
        if (const auto* plain = std::get_if<ui::Button>(&element)) names.push_back(plain->name);
        if (const auto* image = std::get_if<ui::ImageButton>(&element)) names.push_back(image->name);
        if (const auto* item = std::get_if<ui::ItemButton>(&element)) names.push_back(item->name);
    }
    return names;
}

void TestPlayer::submit(const ui::Fields& fields, bool exit) const {
    input().submit(*this, fields, exit);
    game_->settle();
}

void TestPlayer::press(std::string_view button, ui::Fields fields) const {
    ASSERT_THAT(buttons(), testing::Contains(std::string(button)));
    // emplace keeps a value that the caller has already given for this button.
    fields.emplace(button, "");
    submit(fields);
}

void TestPlayer::close_screen() const {
    input().close(*this);
    game_->settle();
}

SlotRef TestPlayer::shown(std::string_view list, int slot, std::string_view detached) const {
    if (auto found = game_->shown_slot(*this, list, slot, detached)) return *found;
    throw std::logic_error(concat(name(), "'s screen does not show the list ", list));
}

ItemStack TestPlayer::sees_in(const SlotRef& slot) const {
    const Inventory* inventory = game_->engine.transfers.shown(*this, slot.inventory);
    return inventory != nullptr ? (*inventory)[slot.list].get(slot.slot) : ItemStack{};
}

void TestPlayer::transfer(const SlotRef& from, const SlotRef& to, std::optional<int> count) const {
    input().transfer(*this, from, to, count);
    game_->settle();
}

void TestPlayer::put(std::string_view stack_text, std::string_view list, int slot) const {
    // The stack replaces what the wielded slot held, and the transfer then starts from that same
    // slot.
    hold(stack_text);
    transfer(own("main", wielded_slot()), shown(list, slot));
}

void TestPlayer::take(std::string_view list, int slot, std::optional<int> count) const {
    transfer(shown(list, slot), own("main", slot_of("")), count);
}

void TestPlayer::craft(Recipes::Grid rows) const {
    int row_start = 0;
    for (const auto& row : rows) {
        int cell = row_start;
        for (const std::string_view item : row) {
            // An empty name leaves its cell free. The slot is looked up anew for each item, as an
            // earlier transfer may have emptied one.
            if (!item.empty()) transfer(own("main", slot_of(item)), own("craft", cell), 1);
            ++cell;
        }
        // The next row starts three cells on, however short this one was: a first row of one item
        // is still followed by cell 3.
        row_start += 3;
    }
    // The free slot is looked up after the items have left `main`, so one that they emptied can
    // take the result.
    transfer(own("craft_result", 0), own("main", slot_of("")));
}

int TestPlayer::slot_of(std::string_view item) const {
    for (int slot = 0; slot < main().size(); ++slot)
        if (main().get(slot).name == item) return slot;
    throw std::logic_error(concat(name(), " has no slot with \"", item, "\""));
}

}  // namespace ostwyn
