#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/actions/actions.h"
#include "engine/actions/chat.h"
#include "engine/actions/transfers.h"

namespace ostwyn {

/// The longest texts that are taken from a player, in bytes.
inline constexpr std::size_t max_chat_length = 1000;
inline constexpr std::size_t max_field_length = 16000;
inline constexpr std::size_t max_field_name_length = 200;
inline constexpr std::size_t max_fields = 64;

/// Where every action of a player enters the game, from the network, the driver and the tests alike. It
/// answers the question whether they may: the target is within reach, the text is sound, and the dead do
/// nothing but chat. What is refused is ignored. Timing and movement are the server's to check.
class Input {
public:
    Input(const Items& items, const Map& map, DroppedItems& dropped_items, Actions& actions, Screens& screens,
          Transfers& transfers, Chat& chat, Log& log)
        : items_(items),
          map_(map),
          dropped_items_(dropped_items),
          actions_(actions),
          screens_(screens),
          transfers_(transfers),
          chat_(chat),
          log_(log) {}

    /// The wielded item's use action if it has one, else a punch: at full strength, unless the seconds since
    /// the player's last punch are given.
    void left(const Player& player, const Pointed& pointed,
              std::optional<double> seconds_since_last = std::nullopt);
    /// A right-click or placing.
    void right(const Player& player, const Pointed& pointed);
    /// A finished dig, if the wielded item or else the hand can dig the node. False when the node stays.
    bool dig(const Player& player, Pos pos);
    /// Throws so many of the wielded stack, or all of it.
    void drop(const Player& player, std::optional<int> count = std::nullopt);

    /// To the open screen, which closes on a named exit button or when `exit` is set.
    void submit(const Player& player, const ui::Fields& fields, bool exit = false);
    void close(const Player& player);
    void transfer(const Player& player, const SlotRef& from, const SlotRef& to,
                  std::optional<int> count = std::nullopt);
    void chat(const Player& player, std::string_view line);

private:
    bool reaches(const Player& player, const Box& box) const;
    bool reaches(const Player& player, Pos pos) const;
    /// Whether the open screen belongs to a node, or shows the lists of one, that is well out of reach by
    /// now.
    bool has_left_screen_behind(const Player& player) const;
    bool may_act_on(const Player& player, const Pointed& pointed) const;

    const Items& items_;
    const Map& map_;
    DroppedItems& dropped_items_;
    Actions& actions_;
    Screens& screens_;
    Transfers& transfers_;
    Chat& chat_;
    Log& log_;
};

}  // namespace ostwyn
