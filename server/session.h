#pragma once

#include <cstdint>
#include <optional>

#include "engine/engine.h"
#include "server/allowance.h"
#include "server/block_feed.h"
#include "server/dig_check.h"
#include "server/movement_check.h"
#include "server/object_feed.h"
#include "server/own_state_feed.h"
#include "server/request.h"

namespace ostwyn {

/// One player's time in the game: it hands what their page sends to the engine, and gathers what they are to
/// be shown. It checks timing and movement; whether the player may do a thing is the engine's to say.
class Session {
public:
    /// `traffic` is what the player's last session left of its allowance, if that has not refilled since.
    Session(Engine& engine, Player player, Outbox& outbox, BlockFeed& blocks, ObjectFeed& objects,
            MediaCheck& media, std::optional<Allowance> traffic);

    const Player& player() const { return player_; }
    /// What the player may still send, which outlasts the session: coming back gives no fresh allowance.
    const Allowance& traffic() const { return traffic_; }

    /// `request` is what `message` says. Throws a Breach for a message that is malformed or one too many.
    void receive(const Request& request, const Peer::Received& message);
    /// At the end of each step, in three rounds: all sessions show the blocks, then the objects and what is
    /// their players' own, then what of that could not wait. The middle round writes nothing but this
    /// session's own, so that many sessions may do it at once.
    void show_blocks(int most_new_blocks, Seconds now);
    void show_objects();
    void show_rest();

private:
    struct Handler;
    static const Handler handlers[];

    void move(const Request& request);
    void select(const Request& request);
    void left(const Request& request);
    void dig(const Request& request);
    void right(const Request& request);
    void drop(const Request& request);
    void respawn(const Request& request);
    void chat(const Request& request);
    void submit(const Request& request);
    void close(const Request& request);
    void transfer(const Request& request);

    bool is_for_open_screen(const Request& request);
    void show_placement();

    Engine& engine_;
    Player player_;
    Outbox& outbox_;

    BlockFeed::View blocks_;
    ObjectFeed& object_feed_;
    ObjectFeed::View objects_;
    OwnStateFeed own_state_;
    /// Whether the own state is shown in the middle round, in this step.
    bool own_state_shares_out_ = false;
    std::optional<std::uint32_t> shown_placement_;

    /// When the message in hand arrived.
    Seconds now_ = 0;
    Allowance traffic_;
    MovementCheck movement_;
    DigCheck digging_;
    std::optional<Seconds> last_punch_;
};

}  // namespace ostwyn
