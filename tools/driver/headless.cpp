/*
 * Runs an engine by hand and writes down what players and the operator would notice. Chat and
 * sounds arrive through listeners, log and print lines through the log function in the options,
 * and all of them join one list in order of arrival. step() moves the game on, while settle()
 * catches up after an action.
 */
#include "tools/driver/headless.h"

#include <cmath>

namespace ostwyn {

// `happenings` is declared before `engine`, so it exists when the engine first logs and is
// destroyed after it.
Headless::Headless(EngineOptions options, const std::vector<PackageEntry>& load_order)
    : engine(recording(std::move(options))) {
    // The listeners are added before start(), so that messages sent during the start are kept too.
    engine.chat.on_message.add([this](const Player& recipient, const std::string& text) {
        happenings.push_back({Happening::Type::chat, recipient.name(), text});
    });
    engine.effects.on_sound.add([this](const PlayedSound& played) {
        happenings.push_back({Happening::Type::sound, "", played.sound.name});
    });
    engine.start(load_order);
}

EngineOptions Headless::recording(EngineOptions options) {
    // The function holds `this`, so the object must stay at its address while the engine can log.
    options.log = [this](Log::Level level, const std::string& line) {
        using enum Log::Level;
        if (level == print) return happenings.push_back({Happening::Type::print, "", line});
        happenings.push_back({Happening::Type::log,
                              level == error    ? "error"
                              : level == action ? "action"
                                                : "info",
                              line});
    };
    return options;
}

Player Headless::join(std::string_view name, std::optional<Vec3> position,
                      const Privileges::Names& privileges) {
    if (!is_valid_player_name(name) || engine.players.find(name)) return {};
    // First, since join handlers ask for them.
    engine.privileges.grant(name, privileges);
    Player player = engine.players.join(name, position);
    settle();
    return player;
}

void Headless::step(double seconds) {
    // Rounding keeps a quotient such as 2.9999 at 3 steps; less than half a step runs none.
    for (auto steps = std::llround(seconds / step_seconds); steps > 0; --steps) engine.step();
}

void Headless::settle() {
    engine.follow_players();
    engine.settle();
}

std::optional<SlotRef> Headless::shown_slot(const Player& player, std::string_view list, int slot,
                                            std::string_view detached) {
    for (const ui::Slots& grid : screen_of(player).all<ui::Slots>()) {
        // The viewer's own lists are passed over, so "main" can find a node's list of that name
        // but not the player's.
        const bool is_other = grid.inventory.kind != ui::InventoryRef::Kind::viewer;
        if (is_other && grid.list == list && (detached.empty() || grid.inventory.name == detached))
            return SlotRef{grid.inventory, grid.list, slot};
    }
    return std::nullopt;
}

const ui::Screen& Headless::screen_of(const Player& player) {
    const OpenScreen* open = engine.screens.open_screen(player);
    return open != nullptr ? open->screen : player.inventory_screen();
}

}  // namespace ostwyn
