#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace ostwyn {

/// Something that a player or the server's operator would have noticed.
struct Happening {
    enum class Type { chat, log, print, sound };

    Type type;
    /// The recipient of a chat message, or the level of a log line.
    std::string label;
    /// The line, or the sound's name.
    std::string text;
};

/// A game without a browser or a clock: what the driver and the tests have in common.
class Headless {
public:
    Headless(EngineOptions options, const std::vector<PackageEntry>& load_order);

    /// False for a name that is not valid or is connected already.
    Player join(std::string_view name, std::optional<Vec3> position, const Privileges::Names& privileges);
    /// Runs the nearest whole number of server steps.
    void step(double seconds);
    /// What a server does between a player's action and its answer: the area around the players becomes
    /// loaded and active, and a save that the answer must wait for is made.
    void settle();

    /// A slot in a list of the node or the detached inventory that the player's open screen shows. Where the
    /// screen shows several, `detached` names the one that is meant.
    std::optional<SlotRef> shown_slot(const Player& player, std::string_view list, int slot,
                                      std::string_view detached = "");
    /// The open screen, or else the inventory screen.
    const ui::Screen& screen_of(const Player& player);

    /// In order, until somebody takes them out.
    std::vector<Happening> happenings;
    Engine engine;

private:
    EngineOptions recording(EngineOptions options);
};

}  // namespace ostwyn
