// Each line is something that a player does, on the way to a screen or on it. Items and controls are given by
// name or by number, so that most mutations still mean something. An input that begins with "creative" plays
// in creative mode.

#include <algorithm>
#include <utility>

#include "tests/fuzz/playground.h"

namespace ostwyn {
namespace {

std::vector<std::string> control_names(const ui::Screen& screen) {
    std::vector<std::string> names;
    for (const ui::Element& element : screen.elements)
        std::visit(
            [&](const auto& control) {
                if constexpr (requires { control.name; }) names.push_back(control.name);
            },
            element);
    return names;
}

class Script {
public:
    explicit Script(Playground& world) : world_(world), input_(world.engine.input), player_(world.ann) {}

    void play(std::string_view line) {
        if (line.starts_with('/')) return world_.say(player_, line);
        rest_ = line;
        const std::string_view verb = word();
        if (verb == "ann") player_ = world_.ann;
        if (verb == "bob") player_ = world_.bob;
        if (verb == "hold") player_.set_wielded({item(), std::max(1, number())});
        if (verb == "left") input_.left(player_, pointed());
        if (verb == "right") input_.right(player_, pointed());
        if (verb == "dig") input_.dig(player_, cell());
        if (verb == "type") type();
        if (verb == "press") press();
        if (verb == "move") move();
        if (verb == "close") input_.close(player_);
        if (verb == "die") player_.force_hp(0);
        if (verb == "respawn") world_.engine.players.respawn(player_);
        if (verb == "wait") world_.step();
    }

private:
    std::string_view word() {
        const std::string_view first = rest_.substr(0, rest_.find(' '));
        rest_.remove_prefix(std::min(rest_.size(), first.size() + 1));
        return first;
    }
    int number() { return parse_whole(word()).value_or(0); }
    static const auto& nth(const auto& list, int index) {
        return list[static_cast<std::size_t>(index) % list.size()];
    }

    std::string item() {
        const std::string name(word());
        const auto index = parse_whole(name);
        return index ? nth(world_.engine.items.all(), *index)->name : name;
    }
    std::string control() {
        const std::string name(word());
        const auto index = parse_whole(name);
        const auto names = control_names(world_.game.screen_of(player_));
        return index && !names.empty() ? nth(names, *index) : name;
    }
    /// Its x, and its height, where 0 is the floor.
    Pos cell() { return {number() % 3, number() % 3, 0}; }
    /// The top of a cell, or "entity" and its number.
    Pointed pointed() {
        if (!rest_.starts_with("entity")) {
            const Pos under = cell();
            return {.node = PointedNode{under, under.above()}};
        }
        word();
        auto entities = world_.engine.objects.entities();
        std::erase_if(entities, [](const Object& entity) { return static_cast<bool>(entity.parent()); });
        return {.object = entities.empty() ? Object() : nth(entities, number())};
    }
    /// The number of a grid on the screen, and a slot of it.
    SlotRef slot() {
        auto grids = world_.game.screen_of(player_).all<ui::Slots>();
        grids.push_back(ui::carried_items({}));
        const ui::Slots& grid = nth(grids, number());
        return {grid.inventory, grid.list, grid.start + number() % 100};
    }

    void type() {
        const std::string name = control();
        fields_[name] = rest_;
    }
    /// Sends what was typed, and what the screen's other fields hold.
    void press() {
        type();
        const ui::Screen& screen = world_.game.screen_of(player_);
        for (const auto& field : screen.all<ui::TextField>()) fields_.emplace(field.name, field.text);
        for (const auto& field : screen.all<ui::TextArea>()) fields_.emplace(field.name, field.text);
        input_.submit(player_, std::exchange(fields_, {}));
    }
    void move() {
        const SlotRef from = slot(), to = slot();
        input_.transfer(player_, from, to, parse_whole(rest_));
    }

    Playground& world_;
    Input& input_;
    Player player_;
    std::string_view rest_;
    ui::Fields fields_;
};

}  // namespace

void try_input(std::string_view input) {
    static Reused survival, creative;
    Playground& world = input.starts_with("creative") ? creative.tidied(true) : survival.tidied();

    Script script(world);
    for (const std::string& line : split(input, "\n")) script.play(line);
    world.step();
}

}  // namespace ostwyn
