#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/map/map.h"
#include "engine/objects/player.h"
#include "engine/ui/screen.h"

namespace ostwyn {

/// A submission of a named screen, or of the inventory screen, whose name is empty.
struct Submission {
    Player player;
    std::string screen_name;
    ui::Fields fields;
    /// The player closed the screen without pressing a button; there are no fields.
    bool closed = false;
};

/// A screen that a player has open, other than the inventory screen.
struct OpenScreen {
    /// Differs for each opening, so that an answer to an earlier screen can be told from one to this.
    std::uint32_t serial = 0;
    std::string name;
    /// The node whose `node_screen` this is.
    std::optional<Pos> node;
    ui::Screen screen;

    bool operator==(const OpenScreen&) const = default;
};

/// Which screen each player has open. With no other screen open, the inventory screen counts as the open one.
class Screens {
public:
    Screens(Map& map, Log& log) : map_(map), log_(log) {}

    /// Opens a named screen in place of whatever the player had open.
    void show(const Player& player, std::string name, ui::Screen screen);

    /// Every handler gets every submission, and acts on the screens or fields that it owns. A submission of a
    /// `node_screen` goes to that node's `on_submit` instead.
    Event<const Submission&> on_submit{"a screen handler"};

    // The rest is for the engine and the server.

    /// False when the node has no `node_screen`.
    bool show_node_screen(const Player& player, Pos pos);
    /// As it is now, or null. A node's screen follows the node's metadata, and closes when that has none.
    const OpenScreen* open_screen(const Player& player);
    /// An exit button closes the screen before the handlers run, so that they may open another.
    void submit(const Player& player, const ui::Fields& fields, bool exit);
    /// The player's plain close.
    void close(const Player& player);
    /// Closes the screen and tells no handler.
    void dismiss(const Player& player) { open_.erase(player.id()); }

private:
    struct Entry {
        OpenScreen open;
        /// The stored text that a node's screen was last read from.
        std::string source;
    };

    Map& map_;
    Log& log_;
    std::map<ObjectId, Entry> open_;
    std::uint32_t last_serial_ = 0;
};

}  // namespace ostwyn
