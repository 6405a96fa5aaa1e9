// How long a player from elsewhere waits at the gate while the networks of one provider guess, or the
// networks of many, and how many passwords the gate checks a second meanwhile. Real time and real hashing,
// polled once a step as the server does.

#include <chrono>
#include <functional>
#include <thread>

#include "bench/bench.h"
#include "server/gate.h"

namespace ostwyn::bench {
namespace {

constexpr std::size_t checks_at_once = 4;
/// As long as the gate lets one wait, and a little more.
constexpr Seconds patience = 62;

Seconds now() {
    return std::chrono::duration<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// A page that has asked to join and waits for its verdict.
class Visitor : public Peer {
public:
    explicit Visitor(std::string address) : address_(std::move(address)) {}
    std::string address() const override { return address_; }
    bool is_local() const override { return false; }
    bool is_open() const override { return true; }
    std::vector<Received> receive() override { return {}; }
    void send(Frame, std::string) override {}
    std::size_t backlog() const override { return 0; }
    void close() override {}

private:
    std::string address_;
};

using Flood = std::function<std::string(std::int64_t count)>;

std::string block_of_one_provider(std::int64_t count) {
    return concat("2001:db8:", count, "::1");
}

std::string provider_of_its_own(std::int64_t count) {
    return concat("2001:", count + 0x1000, "::1");
}

struct Waiting {
    Waiting(Flood flood, std::int64_t guesses, Accounts::Effort effort) {
        Accounts accounts(folder.path() / "passwords.json", effort);
        (void)accounts.log_in("alice", "secret");
        gate.emplace(std::move(accounts), Gate::NewAccounts{}, checks_at_once, visitors);
        for (std::int64_t count = 0; count < guesses; ++count)
            gate->ask({std::make_shared<Visitor>(flood(count)), "alice", "guess"}, now());
    }

    TemporaryFolder folder;
    Tally visitors{nullptr};
    std::optional<Gate> gate;
};

/// The seconds from a player's ask to the verdict on it, and whether that let him in.
void join_behind(benchmark::State& state, const Flood& flood) {
    for (auto _ : state) {
        Waiting waiting(flood, state.range(0), Accounts::Effort::full);
        // He comes once the guesses are being checked, when the turns have moved on from where he comes in.
        while (waiting.gate->poll(now()).empty())
            std::this_thread::sleep_for(std::chrono::duration<Seconds>(step_seconds));
        const auto player = std::make_shared<Visitor>("198.51.100.2");
        const Seconds asked = now();
        waiting.gate->ask({player, "alice", "secret"}, asked);
        std::optional<Gate::Verdict> verdict;
        while (!verdict && now() - asked < patience) {
            for (Gate::Verdict& given : waiting.gate->poll(now()))
                if (given.peer == player) verdict = std::move(given);
            std::this_thread::sleep_for(std::chrono::duration<Seconds>(step_seconds));
        }
        state.counters["join_seconds"] = now() - asked;
        state.counters["let_in"] = verdict && verdict->name;
    }
}

void join_behind_blocks_of_one_provider(benchmark::State& state) {
    join_behind(state, block_of_one_provider);
}

void join_behind_providers(benchmark::State& state) {
    join_behind(state, provider_of_its_own);
}

/// Checks a second over ten seconds while the blocks of one provider guess; with the least effort of hashing
/// and no wait between the polls, what shows is the gate's own cost.
void checks_a_second(benchmark::State& state) {
    const auto effort = state.range(1) ? Accounts::Effort::full : Accounts::Effort::least;
    for (auto _ : state) {
        Waiting waiting(block_of_one_provider, state.range(0), effort);
        std::size_t checked = 0;
        const auto guesses = static_cast<std::size_t>(state.range(0));
        const Seconds start = now();
        while (now() - start < 10 && checked < guesses) {
            checked += waiting.gate->poll(now()).size();
            if (effort == Accounts::Effort::full)
                std::this_thread::sleep_for(std::chrono::duration<Seconds>(step_seconds));
        }
        state.counters["checks_a_second"] = static_cast<double>(checked) / (now() - start);
    }
}

BENCHMARK(join_behind_blocks_of_one_provider)->Arg(250)->Arg(1000)->Arg(4000)->Iterations(1)->UseRealTime();
BENCHMARK(join_behind_providers)->Arg(4000)->Iterations(1)->UseRealTime();
BENCHMARK(checks_a_second)->Args({4000, 1})->Args({4000, 0})->Args({60000, 0})->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace ostwyn::bench
