#pragma once

#include <sys/types.h>

#include <cstdint>

#include "tools/load/bot.h"

namespace ostwyn::load {

struct CrowdOptions {
    int bots = 0;
    Habit habit = Habit::settler;
    /// Each stays for some minutes, and then away for as long.
    bool come_and_go = false;
};

/// The bots, in a process of their own, so that neither their time nor their memory counts as the server's.
/// They act only when told to, and end when this object or its process does.
class Crowd {
public:
    /// Before any thread is started.
    explicit Crowd(const CrowdOptions& options);
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd();

    void invite_to(std::uint16_t port) const;
    /// Lets every bot act once, without waiting for that.
    void cue() const;
    /// Waits for them, and gives their sums so far. Throws when their process has failed.
    Bot::Tally catch_up() const;

private:
    int line_ = -1;
    pid_t process_ = 0;
};

}  // namespace ostwyn::load
