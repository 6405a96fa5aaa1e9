/*
 * Runs the server inside this process and times each step, while the bots play from theirs. The
 * constructor starts the engine, puts site, network and server on top, and then tells the crowd
 * the port. run() repeats a fixed cycle: the caller's work once a second, a timed step, a cue to
 * the bots, and then a wait for either the clock or the bots. Errors logged on the way are only
 * counted, and stop() turns them into a failure.
 */
#include "tools/load/host.h"

#include <iostream>
#include <thread>

#include "mods/load_order.h"
#include "tools/load/usage.h"

namespace ostwyn::load {
namespace {

constexpr int steps_per_second = 20;

/// Stamps what arrives with the game's time, for the checks of a server that runs ahead of the real one.
class HurriedPeer : public Peer {
public:
    HurriedPeer(std::shared_ptr<Peer> peer, const Clock& clock) : peer_(std::move(peer)), clock_(clock) {}

    std::vector<Received> receive() override {
        std::vector<Received> messages = peer_->receive();
        // The server gets game time as `now` in a hurried run, so arrival times have to be on the
        // same scale.
        for (Received& message : messages) message.at = clock_.game_time();
        return messages;
    }
    std::string address() const override { return peer_->address(); }
    bool is_local() const override { return peer_->is_local(); }
    bool is_open() const override { return peer_->is_open(); }
    void send(Frame kind, std::string bytes) override { peer_->send(kind, std::move(bytes)); }
    std::size_t backlog() const override { return peer_->backlog(); }
    void close() override { peer_->close(); }

private:
    std::shared_ptr<Peer> peer_;
    const Clock& clock_;
};

// Port 0 lets the system choose a free port, so the real one is read from the last piece of the
// url.
std::uint16_t port_of(const Network& network) {
    return static_cast<std::uint16_t>(parse_whole(split(network.url(), ":/").back()).value());
}

}  // namespace

// The member order matters: the crowd forks before the engine with its background work exists, and
// the folder and log file are there before the engine writes to them.
Host::Host(const HostOptions& options, const CrowdOptions& crowd)
    : hurried_(options.hurried),
      crowd_(crowd),
      engine({.world_folder = folder_.path(),
              .mods_folder = OSTWYN_MODS_FOLDER,
              .config = Config::from_file(OSTWYN_MODS_FOLDER "/ostwyn.toml"),
              .seed = options.seed,
              .background_work = true,
              .view_range = options.view_range,
              .log = [this](Log::Level level, const std::string& line) { log(level, line); }}) {
    engine.start(load_order());
    std::vector<std::filesystem::path> package_folders;
    for (const auto& [name, folder] : engine.packages.folders()) package_folders.push_back(folder);
    site_.emplace(OSTWYN_CLIENT_FOLDER, package_folders, engine.log);
    network_.emplace(*site_, "127.0.0.1", 0);
    server_.emplace(engine, ServerOptions{.passwords_file = folder_.path() / "passwords.json",
                                          .password_effort = Accounts::Effort::least,
                                          .view_range = options.view_range,
                                          .media = site_->media_names()});
    crowd_.invite_to(port_of(*network_));
}

void Host::log(Log::Level level, const std::string& line) {
    log_file_ << line << std::endl;
    if (level != Log::Level::error) return;
    ++errors_;
    std::cerr << line << '\n';
}

std::vector<StepCost> Host::run(Seconds seconds, const std::function<void()>& each_second) {
    std::vector<StepCost> costs;
    // `due` advances by whole steps from the start, so small delays do not add up. After a step
    // that overran, the time to sleep is negative, the sleep returns at once and the following
    // steps catch up.
    for (Seconds due = real_time(); std::ssize(costs) < std::llround(seconds / step_seconds);) {
        // Called before steps 0, 20, 40 and so on, outside the timed part. Its time shortens the
        // sleep but is not in the costs.
        if (costs.size() % steps_per_second == 0) each_second();
        costs.push_back(step());
        crowd_.cue();
        due += step_seconds;
        // Only the waiting counts here; the tally is dropped. It keeps the server from running
        // ahead of bots that have yet to act.
        if (hurried_)
            crowd_.catch_up();
        else
            std::this_thread::sleep_for(std::chrono::duration<Seconds>(due - real_time()));
    }
    return costs;
}

StepCost Host::step() {
    // The second clock covers the calling thread alone, so work on other threads shows up at most
    // as waiting in the wall time.
    const StepCost before{real_time(), seconds_on(CLOCK_THREAD_CPUTIME_ID)};
    const Seconds now = hurried_ ? engine.clock.game_time() : before.wall;
    for (auto& peer : network_->take_new_peers())
        server_->connect(hurried_ ? std::make_shared<HurriedPeer>(peer, engine.clock) : peer, now);
    server_->step(now);
    return {real_time() - before.wall, seconds_on(CLOCK_THREAD_CPUTIME_ID) - before.processor};
}

void Host::stop() {
    // The server stops first, so that errors logged during the last save are counted too.
    if (!server_->stop()) throw std::runtime_error("the world could not be saved");
    if (errors_ > 0) throw std::runtime_error(concat("the server logged ", errors_, " errors"));
}

}  // namespace ostwyn::load
