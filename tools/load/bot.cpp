/*
 * Plays one simulated player over a loopback link. Frames from the server update the land and,
 * through hear, the bot's placement, position and health. Each call of act reads that state and
 * either goes on with a dig or steers and walks, sending every move with the latest placement. The
 * land, the random source and the tally are references from the caller and must outlive the bot.
 */
#include "tools/load/bot.h"

#include "engine/core/facing.h"
#include "server/messages.h"

namespace ostwyn::load {
namespace {

// As `movement` in client/src/protocol.ts has them.
constexpr double walk_speed = 4.3, jump_speed = 8, swim_speed = 3, gravity = 25, max_fall_speed = 50;

/// Near enough that its camp stays in the active area.
constexpr double roaming_range = 40;
constexpr double seconds_between_turns = 4, seconds_between_digs = 4, seconds_between_chats = 30;
/// Longer than a jump.
constexpr int most_steps_blocked = 15;
/// A new player's pick lies there, and is through earth or stone in so many steps.
constexpr int pick_slot = 1, steps_to_dig = 20;

using messages::triple;

}  // namespace

Bot::Bot(int number, Habit habit, Loopback& loopback, Land& land, Random& random, Tally& tally)
    : habit_(habit), land_(land), random_(random), tally_(tally) {
    // The callback keeps the address of this bot, so the bot must not be moved to another place in
    // memory while the link can deliver frames.
    link_ = loopback.connect([this](bool is_binary, std::string_view frame) {
        tally_.bytes_received += std::ssize(frame);
        if (is_binary) return land_.take_blocks(frame);
        const Value messages = deserialize(frame).value();
        for (const Value& message : messages.list()) hear(message);
    });
    send("join", {{"name", bot_name(number)}, {"password", "under load"}});
}

void Bot::send(std::string_view type, Value::Table fields) {
    link_->send(messages::make(type, std::move(fields)));
}

void Bot::hear(const Value& message) {
    const auto type = message["type"].text();
    if (type == "welcome") {
        land_.learn_kinds(message["items"]);
        send("select", {{"slot", pick_slot}});
    } else if (type == "cells") {
        land_.take_cells(message["cells"]);
    } else if (type == "place") {
        ++tally_.placements;
        placement_ = message["placement"];
        motion_ = {message["position"].point().value()};
        // Only the first placement sets the home; a later one, as after a respawn, moves the bot
        // but not the place it roams around.
        if (!home_) home_ = motion_.position;
    } else if (type == "vitals") {
        dead_ = message["hp"] == 0;
        if (dead_) send("respawn");
    }
}

void Bot::act() {
    // Until the cell it stands in is loaded, the bot has no ground to move on and sends nothing.
    if (!home_ || dead_ || !land_.map().is_loaded(cell_of(motion_.position))) return;
    if (steps_left_to_dig_ > 0) {
        move(0);
        // Counts down from 20, so "dig" follows the "left" of start_digging by 20 steps. In each
        // of them the bot stands still but goes on sending moves with the "dig" key.
        if (--steps_left_to_dig_ == 0) send("dig", {{"pos", triple(digging_.centre())}});
        return;
    }

    steer();
    move(walk_speed);
    if (habit_ != Habit::settler) return;
    if (once_in(seconds_between_digs)) start_digging();
    if (once_in(seconds_between_chats))
        send("chat", {{"text", concat("I am at ", cell_of(motion_.position))}});
}

void Bot::steer() {
    const Vec3 way_home = *home_ - motion_.position;
    if (steps_blocked_ > most_steps_blocked) {
        // Reset so that the new direction gets its own 15 steps before it too is given up.
        steps_blocked_ = 0;
        yaw_ = random_.fraction() * 2 * pi;
    } else if (once_in(1)) {
        // Decided about once a second. A settler within its range then turns with a chance of 1 in
        // 4, hence about every four seconds.
        if (habit_ == Habit::explorer)
            yaw_ = 0;
        else if (way_home.horizontal_length() > roaming_range)
            yaw_ = yaw_of(way_home);
        else if (random_.fraction() < 1 / seconds_between_turns)
            yaw_ = random_.fraction() * 2 * pi;
    }
}

void Bot::move(double speed) {
    const Vec3 from = motion_.position, look = yaw_direction(yaw_);
    double rise = std::max(motion_.velocity.y, -max_fall_speed);
    // In liquid a blocked bot rises at jump speed to get over the bank. Elsewhere it jumps only
    // from a vertical speed of 0, so not again in mid-air.
    if (land_.is_liquid(cell_of(from.raised(0.1))))
        rise = steps_blocked_ > 0 ? jump_speed : swim_speed;
    else if (rise == 0 && steps_blocked_ > 0)
        rise = jump_speed;

    motion_ = move_body(land_.map(), player_body, {from, (look * speed).with_y(rise)}, {0, -gravity, 0},
                        step_seconds);
    // Blocked means less than 70% of the intended way: at 4.3 that is below 3.01 a second. At
    // speed 0 the test is 0 < 0, so standing to dig never counts as blocked.
    const bool is_blocked = (motion_.position - from).horizontal_length() < 0.7 * speed * step_seconds;
    steps_blocked_ = is_blocked ? steps_blocked_ + 1 : 0;

    ++tally_.moves;
    send("move", {{"placement", placement_},
                  {"position", triple(motion_.position)},
                  {"velocity", triple(motion_.velocity)},
                  {"look", triple(look)},
                  {"keys", Value::List{speed > 0 ? "forward" : "dig"}}});
}

/// At the ground behind it, so that it does not walk into its own hole.
void Bot::start_digging() {
    digging_ = cell_of(motion_.position.raised(-0.5) - yaw_direction(yaw_) * 1.5);
    if (!land_.is_solid(digging_)) return;
    steps_left_to_dig_ = steps_to_dig;
    send("left", {{"pointed", Value::Table{{"under", triple(digging_.centre())},
                                           {"above", triple(digging_.above().centre())}}}});
}

}  // namespace ostwyn::load
