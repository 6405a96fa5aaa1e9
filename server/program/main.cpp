#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>

#include "engine/core/disk.h"
#include "mods/load_order.h"
#include "server/network.h"
#include "server/program/command_line.h"
#include "server/program/console.h"
#include "server/program/terminal_log.h"
#include "server/server.h"

namespace ostwyn {
namespace {

constexpr std::string_view config_name = "ostwyn.toml";
constexpr std::string_view passwords_name = "passwords.json";
/// A server that falls further behind than this lets the time go instead of catching up.
constexpr Seconds longest_catch_up = 0.5;

/// Ctrl-C and SIGTERM, held back so that they are only ever noticed between steps.
class StopSignals {
public:
    /// Before any thread is started, for each inherits what is held back.
    StopSignals() {
        sigemptyset(&signals_);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, signal);
        pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
        // A closed pipe or a limit on file sizes is to fail the write, not to end the server.
        for (int signal : {SIGPIPE, SIGXFSZ}) std::signal(signal, SIG_IGN);
    }

    /// Waits for less than a second; true as soon as one comes.
    bool arrive_within(Seconds seconds) const {
        const timespec wait{.tv_nsec = static_cast<long>(std::max(0.0, seconds) * 1e9)};
        return sigtimedwait(&signals_, nullptr, &wait) > 0;
    }

private:
    sigset_t signals_{};
};

/// The network holds back a reserve of what may be open for the world, so the more there is the better.
void open_as_many_files_as_allowed() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

std::uint64_t random_seed() {
    std::random_device device;
    return std::uniform_int_distribution<std::uint64_t>()(device);
}

/// A world without a configuration gets the one that lies beside the packages.
Config configuration_of(const CommandLine& line) {
    const auto file = line.world / config_name;
    if (!std::filesystem::exists(file)) {
        const auto model = read_file(line.mods / config_name);
        if (!model) throw std::runtime_error(concat((line.mods / config_name).string(), " cannot be read"));
        std::filesystem::create_directories(line.world);
        if (const auto fault = replace_file(file, *model))
            throw std::runtime_error(concat(file.string(), ": ", fault.message()));
    }
    return Config::from_file(file);
}

std::vector<std::filesystem::path> package_folders(const Engine& engine) {
    std::vector<std::filesystem::path> folders;
    for (const auto& [name, folder] : engine.packages.folders()) folders.push_back(folder);
    return folders;
}

int serve(const CommandLine& line) {
    const StopSignals stop_signals;
    open_as_many_files_as_allowed();
    Console console;
    Engine engine({
        .world_folder = line.world,
        .mods_folder = line.mods,
        .config = configuration_of(line),
        .seed = line.seed.value_or(random_seed()),
        .random_seed = random_seed(),
        .background_work = true,
        .view_range = line.view_range,
        .log = terminal_log(),
    });
    engine.start(load_order());
    const Site site(line.client, package_folders(engine), engine.log);
    const auto listed = [&](std::string_view key) {
        return split(engine.config.text(key).value_or(""), ", ");
    };
    // What visitors cause, at the network or at the gate, shares one budget of the log.
    Tally visitors(&engine.log);
    Network network(site, line.listen, line.port,
                    {.host_names = listed("host_names"),
                     .trusted_proxies = listed("trusted_proxies"),
                     .visitors = &visitors});
    Server server(engine, {.passwords_file = line.world / passwords_name,
                           .view_range = line.view_range,
                           .media = site.media_names(),
                           .visitors = &visitors});

    engine.log.print("Ostwyn is running. Play at ", network.url());
    if (const auto& token = server.admin_token())
        engine.log.print(
            "This world has no administrator yet. To become one, join through this link, which works once: ",
            network.url(), "#admin=", *token);

    for (Seconds due = real_time(); !stop_signals.arrive_within(due - real_time());) {
        for (const std::string& typed : console.take_lines())
            engine.platform_commands.run_from_console(
                typed, [&](const std::string& reply) { engine.log.print(reply); });
        for (auto& peer : network.take_new_peers()) server.connect(std::move(peer), real_time());
        server.step(real_time());
        due = std::max(due + step_seconds, real_time() - longest_catch_up);
    }

    if (!server.stop()) throw std::runtime_error("the world could not be saved");
    engine.log.print("The world is saved.");
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace ostwyn

int main(int count, char** arguments) {
    try {
        const auto line = ostwyn::read_command_line(count, arguments);
        if (const int* status = std::get_if<int>(&line)) return *status;
        return ostwyn::serve(std::get<ostwyn::CommandLine>(line));
    } catch (const std::exception& fault) {
        std::cerr << "ostwyn: " << fault.what() << '\n';
        return EXIT_FAILURE;
    }
}
