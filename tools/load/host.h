#pragma once

#include <fstream>
#include <optional>
#include <vector>

#include "server/network.h"
#include "server/server.h"
#include "tests/support/temporary_folder.h"
#include "tools/load/crowd.h"

namespace ostwyn::load {

struct HostOptions {
    std::uint64_t seed = 1;
    int view_range = 8;
    /// Each step follows as soon as the bots have acted, and the server is told the game's time.
    bool hurried = false;
};

struct StepCost {
    /// By the clock, and as the game thread's time on a core.
    Seconds wall = 0, processor = 0;
};

/// The real server with every package, in a temporary world and with a stopwatch around each step. It differs
/// from the program only in hashing passwords with the least effort.
class Host {
public:
    Host(const HostOptions& options, const CrowdOptions& crowd);

    /// Runs so much game time, calling `each_second` between the steps.
    std::vector<StepCost> run(Seconds seconds, const std::function<void()>& each_second);
    Bot::Tally tally() const { return crowd_.catch_up(); }
    /// Throws when an error was logged, or the last save fails.
    void stop();

private:
    void log(Log::Level level, const std::string& line);
    StepCost step();

    bool hurried_;
    Crowd crowd_;
    TemporaryFolder folder_;
    std::ofstream log_file_{folder_.path() / "log.txt"};
    int errors_ = 0;

public:
    Engine engine;

private:
    std::optional<Site> site_;
    std::optional<Network> network_;
    std::optional<Server> server_;
};

}  // namespace ostwyn::load
