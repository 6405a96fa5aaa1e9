/*
 * Sets the measured step times against the work done meanwhile. Handlers added to the engine's
 * events sum up deeds in deeds_, while take() samples positions and object counts into counts_.
 * begin() clears both and remembers the bots' own tally, from which report() later takes the
 * difference. Without begin(), the sums run from construction. The handlers hold `this`, so a
 * census has to stay where it was built.
 */
#include "tools/load/census.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "tools/load/usage.h"

namespace ostwyn::load {
namespace {

/// Farther in a second is a respawn.
constexpr double longest_walk = 10;

// Every list in counts_ holds at least one reading, since take() creates it by adding one; an
// empty list would divide zero by zero.
double mean(const std::vector<double>& values) {
    return std::reduce(values.begin(), values.end()) / static_cast<double>(values.size());
}

// `measure` selects the member of StepCost to print, in milliseconds. There must be at least one
// cost, for percentile() and back() need an element.
void print_times(const char* label, const std::vector<StepCost>& costs, Seconds StepCost::*measure) {
    std::vector<double> times;
    for (const StepCost& cost : costs) times.push_back(cost.*measure * 1000);
    std::ranges::sort(times);
    // The nearest rank, rounded up, in the sorted times: for 2400 steps and 99 percent, (237600 +
    // 99) / 100 - 1 is 2375, the index of the 2376th shortest.
    const auto percentile = [&](std::size_t percent) {
        return times[(times.size() * percent + 99) / 100 - 1];
    };
    const double half_step = step_seconds * 1000 / 2;
    const auto over_half = std::ranges::count_if(times, [&](double time) { return time > half_step; });
    std::printf("%-24s mean %.2f ms, median %.2f, 99 in 100 within %.2f, longest %.2f,", label, mean(times),
                percentile(50), percentile(99), times.back());
    std::printf(" over %.0f ms in %td of %zu\n", half_step, over_half, times.size());
}

}  // namespace

Census::Census(Host& host) : host_(host) {
    Engine& engine = host.engine;
    engine.actions.on_dig.add([this](auto&&...) { ++deeds_.digs; });
    engine.chat.on_message.add([this](auto&&...) { ++deeds_.chat_lines; });
    engine.players.on_join.add([this](const Player&) { ++deeds_.joins; });
    engine.players.on_death.add([this](const Player&) { ++deeds_.deaths; });
    engine.terrain.on_generated.add([this](const NewChunk&) { ++deeds_.chunks; });
}

void Census::begin() {
    deeds_ = {};
    counts_.clear();
    tally_at_start_ = host_.tally();
}

void Census::take(std::map<std::string, int> counts) {
    // Starting again from an empty map drops those who left, so a player who returns is not
    // measured from an old place.
    const auto earlier = std::exchange(positions_, {});
    for (const Player& player : host_.engine.players.connected()) {
        positions_[player.id()] = player.position();
        const auto before = earlier.find(player.id());
        if (before == earlier.end()) continue;
        // The straight line between two readings, without height: falling adds nothing, and
        // neither does running out and back in between.
        const double way = (player.position() - before->second).horizontal_length();
        if (way < longest_walk) deeds_.nodes_walked += way;
    }
    counts["players"] = static_cast<int>(positions_.size());
    counts["entities"] = static_cast<int>(host_.engine.objects.entities().size());
    counts["active blocks"] = static_cast<int>(host_.engine.active_area.blocks().size());
    for (const auto& [what, count] : counts) counts_[what].push_back(count);
}

void Census::report(const std::vector<StepCost>& costs) const {
    print_times("step, by the clock", costs, &StepCost::wall);
    print_times("step, on the processor", costs, &StepCost::processor);
    std::printf("%-24s %.0f MiB at most, %zu blocks loaded at the end\n", "memory",
                mebibytes(::getpid(), "VmHWM:"), host_.engine.map.loaded_blocks().size());
    for (const auto& [what, counts] : counts_)
        std::printf("%-24s mean %.0f, fewest %.0f\n", what.c_str(), mean(counts), std::ranges::min(counts));

    const Bot::Tally tally = host_.tally();
    std::printf(
        "In %zu steps: %.0f nodes walked, %d digs accepted, %d chat lines delivered, %d joins, %d deaths, "
        "%d new chunks.\n",
        costs.size(), deeds_.nodes_walked, deeds_.digs, deeds_.chat_lines, deeds_.joins, deeds_.deaths,
        deeds_.chunks);
    // Taking off one placement for each join and death leaves the times a bot was put back: 130
    // placements with 100 joins and 10 deaths make 20. The bots and the server count separately,
    // so the difference may dip below zero and is then printed as 0.
    const auto refused = tally.placements - tally_at_start_.placements - deeds_.joins - deeds_.deaths;
    std::puts(concat("The bots sent ", tally.moves - tally_at_start_.moves, " moves, were put back ",
                     std::max<std::int64_t>(refused, 0), " times and received ",
                     (tally.bytes_received - tally_at_start_.bytes_received) >> 20, " MiB.")
                  .c_str());
    // Comes last, so that the figures are printed even for a run that fails here.
    if (deeds_.nodes_walked == 0) throw std::runtime_error("nobody walked");
}

}  // namespace ostwyn::load
