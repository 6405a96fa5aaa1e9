#pragma once

#include "tools/load/host.h"

// Each prints its figures, and throws when it could not be run as it should.
namespace ostwyn::load {

struct Settings {
    HostOptions host;
    int camps = 100, width = 1024;
    int explorers = 20;
    /// Of game time. The bots join and get their blocks during the warm-up, which is not measured.
    int warm_up_seconds = 40, seconds = 120;
};

void run_busy(const Settings& settings);
void run_explorers(const Settings& settings);
/// The busy world with players coming and going, and the memory as time passes.
void run_visitors(const Settings& settings);
/// Starts the program `ostwyn` on a new world, and leaves it alone.
void run_idle(const Settings& settings);

}  // namespace ostwyn::load
