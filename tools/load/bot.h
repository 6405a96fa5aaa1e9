#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/random.h"
#include "engine/objects/motion.h"
#include "tools/load/land.h"
#include "tools/load/link.h"

namespace ostwyn::load {

enum class Habit {
    /// Roams near the place where it joined, digs and chats.
    settler,
    /// Runs on and on in one direction.
    explorer,
};

inline std::string bot_name(int number) {
    return concat("bot", number);
}

/// A player who does what a page would: it moves by the page's physics, and waits for its digs.
class Bot {
public:
    struct Tally {
        std::int64_t moves = 0, placements = 0, bytes_received = 0;
    };

    Bot(int number, Habit habit, Loopback& loopback, Land& land, Random& random, Tally& tally);

    /// Once for each of the server's steps.
    void act();

private:
    void hear(const Value& message);
    void send(std::string_view type, Value::Table fields = {});

    void steer();
    void move(double speed);
    void start_digging();
    bool once_in(double seconds) { return random_.fraction() < step_seconds / seconds; }

    Habit habit_;
    Land& land_;
    Random& random_;
    Tally& tally_;
    std::unique_ptr<Link> link_;

    /// Nothing until the server has placed it.
    std::optional<Vec3> home_;
    Motion motion_;
    Value placement_;
    double yaw_ = 0;
    int steps_blocked_ = 0;
    bool dead_ = false;

    Pos digging_;
    int steps_left_to_dig_ = 0;
};

}  // namespace ostwyn::load
